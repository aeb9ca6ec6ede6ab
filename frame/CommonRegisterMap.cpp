/*
 * Builds from a ModelDescriptor the tables for the registers all controllers share: poll steps,
 * editors, screen groups and the list of hidden port controls. The tables meet only through
 * control names: the groups name the value labels, the poll steps decode into those names and the
 * editors attach to them, so a renamed control must change in each. The functions keep no state.
 * Step positions tie the poll table to the editors, which refer to steps by number.
 */
#include "CommonRegisterMap.h"

#include <algorithm>

namespace {

// Indexed with port - 1 here and in LBCbps, so a model may have at most three serial ports; a
// fourth would read past the end.
const QString LbCADR[] = {QStringLiteral("LbC1ADR"), QStringLiteral("LbC2ADR"), QStringLiteral("LbC3ADR")};
const QString LBCbps[] = {QStringLiteral("LBC1bps"), QStringLiteral("LBC2bps"), QStringLiteral("LBC3bps")};

// The widest text a settings label shows.
const QString WidestSettingsText = QStringLiteral("115200,EVEN,8,1");

ScreenCell valueLabel(const QString& name, const QString& widestText = {})
{
    return {ScreenCell::ValueLabel, name, QStringLiteral("0"), widestText};
}

}  // namespace

// Covers ports 1 to count, at most 3; a count of 0 gives an empty list. The label numbers follow
// no formula (port 2 has Label13 and Label14, port 3 has Label10 and Label12), so they are looked
// up.
std::vector<SerialPortRows> standardPortRows(int count)
{
    // The names support staff know from the controllers' own tool.
    const QString addressNames[] = {QStringLiteral("Label9"), QStringLiteral("Label13"), QStringLiteral("Label10")};
    const QString settingsNames[] = {QStringLiteral("Label11"), QStringLiteral("Label14"), QStringLiteral("Label12")};
    std::vector<SerialPortRows> ports;
    for (int port = 1; port <= count; ++port) {
        ports.push_back({{addressNames[port - 1], QStringLiteral("串口%1地址:").arg(port)},
                         {settingsNames[port - 1], QStringLiteral("串口%1波特率").arg(port)}});
    }
    return ports;
}

// The order of the four common steps must agree with ClockStep, PortAddressStep, PortConfigStep
// and NetworkStep, which commonEditorsFor uses for its resume steps.
PollStepTable pollStepTableFor(const ModelDescriptor& model, bool overRtu)
{
    const int ports = static_cast<int>(model.serialPorts.size());
    PollStepTable table;
    // Seven words from register 2 fill Labelsj(0) to Labelsj(6), so Labelsj(i) shows register i +
    // 2, the address its editor writes.
    table.push_back({3, 2, 7, {decode::signedWords(2, QStringLiteral("Labelsj"), 0, 7)}});

    // The quantity is the model's own because one reply may also feed the model's extra decoders
    // appended below. It must still reach the last port's register, 25 + ports.
    PollStep portAddresses{3, 26, model.portAddressQuantity, {}};
    for (int port = 1; port <= ports; ++port)
        portAddresses.decode.push_back(decode::signedWord(25 + port, LbCADR[port - 1]));
    portAddresses.decode.insert(portAddresses.decode.end(), model.portAddressDecode.begin(),
                                model.portAddressDecode.end());
    table.push_back(portAddresses);

    PollStep portConfig{3, 101, model.portConfigQuantity, {}};
    for (int port = 1; port <= ports; ++port)
        portConfig.decode.push_back(decode::serialConfig(100 + port, port, LBCbps[port - 1]));
    portConfig.decode.insert(portConfig.decode.end(), model.portConfigDecode.begin(), model.portConfigDecode.end());
    table.push_back(portConfig);

    table.push_back({3, 80, 16, {decode::signedWords(80, QStringLiteral("LabelIP"), 0, 16)}});
    // A separate TCP list replaces the model's steps entirely rather than adding to them; without
    // one, both protocols share modelSteps.
    const PollStepTable& own = !overRtu && model.modelStepsOverTcp ? *model.modelStepsOverTcp : model.modelSteps;
    table.insert(table.end(), own.begin(), own.end());

    // Steps count from 1 over the finished table, so this runs after the model's steps are in. The
    // first model step is number 5: listing 5 leaves table[4] not clearing the label.
    for (int step = 1; step <= static_cast<int>(table.size()); ++step) {
        const auto& keeping = model.tcpStepsKeepingErrorLabel;
        table[step - 1].clearsErrorLabelOverTcp = std::find(keeping.begin(), keeping.end(), step) == keeping.end();
    }
    return table;
}

// Each editor's resume step is one less than the number of the step that reads its register.
std::vector<Editor> commonEditorsFor(const ModelDescriptor& model)
{
    std::vector<Editor> editors;
    // Labelsj(0), the firmware version, has no editor.
    for (int i = 1; i <= 6; ++i) {
        editors.push_back({element(QStringLiteral("Labelsj"), i), EditorDialog::RegisterValue,
                           static_cast<std::uint16_t>(i + 2), ClockStep - 1, {},
                           element(QStringLiteral("Label3"), i)});
    }
    for (int port = 1; port <= static_cast<int>(model.serialPorts.size()); ++port) {
        editors.push_back({LbCADR[port - 1], EditorDialog::RegisterValue, static_cast<std::uint16_t>(25 + port),
                           PortAddressStep - 1, {}, model.serialPorts[port - 1].address.name});
        // The prompt is fixed text, so no caption control is named. The port number lets
        // openEditor pick the matching entry of serialConfigWords.
        editors.push_back({LBCbps[port - 1], EditorDialog::SerialSettings, static_cast<std::uint16_t>(100 + port),
                           PortConfigStep - 1, QStringLiteral("PLC串口%1波特率设置").arg(port), {}, port});
    }
    for (int i = 0; i < 16; ++i) {
        // i / 4 picks the row caption and i % 4 + 1 the place within the row. For i = 6 the
        // address is 86 and the prompt is the caption of Label8(1) followed by 3.
        editors.push_back({element(QStringLiteral("LabelIP"), i), EditorDialog::RegisterValue,
                           static_cast<std::uint16_t>(80 + i), NetworkStep - 1, QString::number(i % 4 + 1),
                           element(QStringLiteral("Label8"), i / 4)});
    }
    return editors;
}

std::vector<ScreenGroup> commonGroupsFor(const ModelDescriptor& model)
{
    ScreenGroup clock{QStringLiteral("FrameTime"), QStringLiteral("PLC时间"), {}};
    const QString clockCaptions[] = {QStringLiteral("年:"), QStringLiteral("月:"), QStringLiteral("日:"),
                                     QStringLiteral("时:"), QStringLiteral("分:"), QStringLiteral("秒:")};
    for (int i = 1; i <= 6; ++i) {
        clock.rows.push_back({element(QStringLiteral("Label3"), i), clockCaptions[i - 1],
                              {valueLabel(element(QStringLiteral("Labelsj"), i))}});
    }

    ScreenGroup firmware{QStringLiteral("FrameVersion"), {}, {}};
    firmware.rows.push_back({element(QStringLiteral("Label3"), 0), QStringLiteral("固件版本号:"),
                             {valueLabel(element(QStringLiteral("Labelsj"), 0))}});

    ScreenGroup network{element(QStringLiteral("Frame2"), 0), QStringLiteral("PLC寄存器IP地址"), {}};
    const QString networkCaptions[] = {QStringLiteral("I P 地址:"), QStringLiteral("子网掩码:"),
                                       QStringLiteral("广播地址:"), QStringLiteral("网关地址:")};
    for (int r = 0; r < 4; ++r) {
        ScreenRow row{element(QStringLiteral("Label8"), r), networkCaptions[r], {}};
        // Row r holds LabelIP(4r) to LabelIP(4r + 3), the same split into rows that
        // commonEditorsFor makes with i / 4.
        for (int k = 0; k < 4; ++k)
            row.cells.push_back(valueLabel(element(QStringLiteral("LabelIP"), 4 * r + k)));
        network.rows.push_back(row);
    }

    ScreenGroup ports{QStringLiteral("Frame3"), QStringLiteral("PLC串口地址及波特率"), {}};
    // Hidden ports get their rows here too, and are polled like the others; hiddenPortControlsFor
    // names the controls to hide.
    for (int port = 1; port <= static_cast<int>(model.serialPorts.size()); ++port) {
        const SerialPortRows& rows = model.serialPorts[port - 1];
        ports.rows.push_back({rows.address.name, rows.address.text, {valueLabel(LbCADR[port - 1])}});
        ports.rows.push_back(
            {rows.settings.name, rows.settings.text, {valueLabel(LBCbps[port - 1], WidestSettingsText)}});
    }
    return {clock, firmware, network, ports};
}

// Gives four names for each hidden port, two captions and two value labels, which must be those
// commonGroupsFor used.
std::vector<QString> hiddenPortControlsFor(const ModelDescriptor& model)
{
    std::vector<QString> hidden;
    for (int port = 1; port <= static_cast<int>(model.serialPorts.size()); ++port) {
        const SerialPortRows& rows = model.serialPorts[port - 1];
        if (rows.hidden)
            hidden.insert(hidden.end(), {rows.address.name, LbCADR[port - 1], rows.settings.name, LBCbps[port - 1]});
    }
    return hidden;
}
