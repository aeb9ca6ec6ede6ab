#include "CommonRegisterMap.h"

namespace {

const QString LbCADR[] = {QStringLiteral("LbC1ADR"), QStringLiteral("LbC2ADR"), QStringLiteral("LbC3ADR")};
const QString LBCbps[] = {QStringLiteral("LBC1bps"), QStringLiteral("LBC2bps"), QStringLiteral("LBC3bps")};

// The port rows' captions are labels of their own: the address editors take
// their prompt from them. Ports 1 and 2 keep the names support staff know.
QString addressCaptionName(int port)
{
    return port == 1 ? QStringLiteral("Label9") : port == 2 ? QStringLiteral("Label13") : QStringLiteral("LabelC3ADR");
}
QString settingsCaptionName(int port) { return QStringLiteral("LabelC%1bps").arg(port); }

ScreenCell valueLabel(const QString& name)
{
    return {ScreenCell::ValueLabel, name, QStringLiteral("0")};
}

}  // namespace

PollStepTable pollStepTableFor(const ModelDescriptor& model, bool overRtu)
{
    PollStepTable table;
    table.push_back({3, 2, 7, {decode::signedWords(2, QStringLiteral("Labelsj"), 0, 7)}});

    PollStep portAddresses{3, 26, model.portAddressQuantity, {}};
    for (int port = 1; port <= model.serialPorts; ++port)
        portAddresses.decode.push_back(decode::signedWord(25 + port, LbCADR[port - 1]));
    portAddresses.decode.insert(portAddresses.decode.end(), model.portAddressDecode.begin(),
                                model.portAddressDecode.end());
    table.push_back(portAddresses);

    PollStep portConfig{3, 101, model.portConfigQuantity, {}};
    for (int port = 1; port <= model.serialPorts; ++port)
        portConfig.decode.push_back(decode::serialConfig(100 + port, port, LBCbps[port - 1]));
    portConfig.decode.insert(portConfig.decode.end(), model.portConfigDecode.begin(), model.portConfigDecode.end());
    table.push_back(portConfig);

    table.push_back({3, 80, 16, {decode::signedWords(80, QStringLiteral("LabelIP"), 0, 16)}});
    const PollStepTable& own = !overRtu && model.modelStepsOverTcp ? *model.modelStepsOverTcp : model.modelSteps;
    table.insert(table.end(), own.begin(), own.end());
    return table;
}

std::vector<Editor> commonEditorsFor(const ModelDescriptor& model)
{
    std::vector<Editor> editors;
    // Labelsj(0), the firmware version, has no editor.
    for (int i = 1; i <= 6; ++i) {
        editors.push_back({element(QStringLiteral("Labelsj"), i), EditorDialog::RegisterValue,
                           static_cast<std::uint16_t>(i + 2), ClockStep - 1, {},
                           element(QStringLiteral("Label3"), i)});
    }
    for (int port = 1; port <= model.serialPorts; ++port) {
        editors.push_back({LbCADR[port - 1], EditorDialog::RegisterValue, static_cast<std::uint16_t>(25 + port),
                           PortAddressStep - 1, {}, addressCaptionName(port)});
        editors.push_back({LBCbps[port - 1], EditorDialog::SerialSettings, static_cast<std::uint16_t>(100 + port),
                           PortConfigStep - 1, QStringLiteral("PLC串口%1波特率设置").arg(port), {}, port});
    }
    for (int i = 0; i < 16; ++i) {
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
        for (int k = 0; k < 4; ++k)
            row.cells.push_back(valueLabel(element(QStringLiteral("LabelIP"), 4 * r + k)));
        network.rows.push_back(row);
    }

    ScreenGroup ports{QStringLiteral("Frame3"), QStringLiteral("PLC串口地址及波特率"), {}};
    for (int port = 1; port <= model.serialPorts; ++port) {
        ports.rows.push_back({addressCaptionName(port), QStringLiteral("串口%1地址:").arg(port),
                              {valueLabel(LbCADR[port - 1])}});
        ports.rows.push_back({settingsCaptionName(port), QStringLiteral("串口%1波特率").arg(port),
                              {valueLabel(LBCbps[port - 1])}});
    }
    return {clock, firmware, network, ports};
}
