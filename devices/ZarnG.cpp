// ZarnG: 14 digital inputs, 6 relays, 12 analog inputs and 4 analog outputs,
// each with voltage or current mode (bits of holding registers 104 and 117),
// three serial ports.

#include "ChannelModes.h"
#include "Models.h"

namespace {

ModelDescriptor describeZarnG()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnG");
    model.serialPorts = 3;
    model.modeTexts = {QStringLiteral("电流"), QStringLiteral("电压")};

    // Step 2 reads on to the analog outputs (42 to 45).
    model.portAddressQuantity = 20;
    model.portAddressDecode = {decode::signedWords(42, QStringLiteral("LBAO1"), 0, 4)};
    // Step 3 reads on to both mode words (104 and 117). The screen keeps them
    // for the whole run; the mode editors hand them to the dialog.
    model.portConfigQuantity = 17;
    model.portConfigDecode = {
        decode::keepModeWord(104, ModeWord::AiModeBytes),
        decode::bitTexts(104, TextTable::ModeTexts, QStringLiteral("Label5"), 0, 12),
        decode::keepModeWord(117, ModeWord::AoModeBytes),
        decode::bitTexts(117, TextTable::ModeTexts, QStringLiteral("LBAOSZ1"), 0, 4),
    };
    model.modelSteps = {
        {2, 0, 14, {decode::lamps(0, QStringLiteral("DI"), 0, 14)}},
        {1, 0, 6, {decode::relayStates(QStringLiteral("Shapejdz"), 6)}},
        {4, 0, 12, {decode::signedWords(0, QStringLiteral("LBAI"), 0, 12)}},
    };

    const auto inputGroup = [](const QString& name, int byte, int count) {
        ScreenGroup group{name, QStringLiteral("I%1.X").arg(byte), {}};
        for (int i = 0; i < count; ++i) {
            group.rows.push_back({element(QStringLiteral("Label4"), 8 * byte + i), QStringLiteral("I%1.%2").arg(byte).arg(i),
                                  {{ScreenCell::Lamp, element(QStringLiteral("DI"), 8 * byte + i), {}}}});
        }
        return group;
    };
    ScreenGroup relays{QStringLiteral("Frame5"), QStringLiteral("Q0.X"), {}};
    for (int i = 0; i < 6; ++i) {
        relays.rows.push_back({element(QStringLiteral("LbDO"), i), QStringLiteral("Q0.%1:").arg(i),
                               {{ScreenCell::Lamp, element(QStringLiteral("Shapejdz"), i), {}},
                                {ScreenCell::RelayButton, element(QStringLiteral("jdz"), i), {}}}});
    }
    ScreenGroup analogInputs{QStringLiteral("Frame6"), QStringLiteral("AI0X"), {}};
    for (int i = 0; i < 12; ++i) {
        analogInputs.rows.push_back(valueAndModeRow(element(QStringLiteral("LbDO"), 6 + i),
                                                    analogInputName(i) + QLatin1Char(':'), QStringLiteral("LBAI"),
                                                    QStringLiteral("Label5"), i));
    }
    ScreenGroup analogOutputs{QStringLiteral("Frame7"), QStringLiteral("AO"), {}};
    for (int i = 0; i < 4; ++i) {
        analogOutputs.rows.push_back(valueAndModeRow(element(QStringLiteral("LbDO"), 18 + i),
                                                     QStringLiteral("AO%1:").arg(i), QStringLiteral("LBAO1"),
                                                     QStringLiteral("LBAOSZ1"), i));
    }
    model.groups = {inputGroup(QStringLiteral("Frame4"), 0, 8), inputGroup(QStringLiteral("Frame8"), 1, 6), relays,
                    analogInputs, analogOutputs};

    // After a value write step 2 reads registers 26 to 45 back; after a mode
    // write step 3 reads 101 to 117.
    for (int i = 0; i < 4; ++i) {
        model.editors.push_back({element(QStringLiteral("LBAO1"), i), EditorDialog::RegisterValue,
                                 static_cast<std::uint16_t>(42 + i), 1, QStringLiteral("AO%1输出").arg(i), {}});
    }
    const auto inputModes = channelModeEditors(
        {QStringLiteral("Label5"), 12, [](int) { return std::uint16_t(104); },
         [](int i) { return analogInputName(i) + QStringLiteral("输入方式设置"); },
         [](int i) { return ChannelModeSource{i, ModeWord::AiModeBytes, {ModeWord::AiModeBytes}}; }});
    const auto outputModes = channelModeEditors(
        {QStringLiteral("LBAOSZ1"), 4, [](int) { return std::uint16_t(117); },
         [](int i) { return QStringLiteral("AO%1输出方式设置").arg(i); },
         [](int i) { return ChannelModeSource{i, ModeWord::AoModeBytes, {ModeWord::AoModeBytes}}; }});
    model.editors.insert(model.editors.end(), inputModes.begin(), inputModes.end());
    model.editors.insert(model.editors.end(), outputModes.begin(), outputModes.end());
    model.relays = RelayButtons{6, QStringLiteral("Shapejdz"), 5};
    return model;
}

}  // namespace

const ModelDescriptor& zarnG()
{
    static const ModelDescriptor model = describeZarnG();
    return model;
}
