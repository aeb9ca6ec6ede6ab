// ZarnH: 8 digital inputs, 4 relays, 8 analog inputs with voltage or current
// mode (one bit each of holding register 112), 4 PT100 temperatures, three
// serial ports.

#include "ChannelModes.h"
#include "Models.h"

namespace {

ModelDescriptor describeZarnH()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnH");
    model.serialPorts = 3;
    model.modeTexts = {QStringLiteral("电流"), QStringLiteral("电压")};

    // Step 3 reads on past registers 104 to 111 to the mode word 112, which
    // the mode dialog writes back from channelModeBytes as last read.
    model.portConfigQuantity = 12;
    model.portConfigDecode = {
        decode::keepModeWord(112, ModeWord::ChannelModeLow),
        decode::bitTexts(112, TextTable::ModeTexts, QStringLiteral("Label5"), 0, 8),
    };
    model.modelSteps = {
        {2, 0, 8, {decode::lamps(0, QStringLiteral("DI"), 0, 8)}},
        {1, 0, 4, {decode::relayStates(QStringLiteral("Shapejdz"), 4)}},
        {4, 0, 12, {decode::signedWords(0, QStringLiteral("LBAI"), 0, 12)}},
    };

    ScreenGroup inputs{QStringLiteral("Frame4"), QStringLiteral("I0.X"), {}};
    for (int k = 0; k < 8; ++k) {
        inputs.rows.push_back({element(QStringLiteral("Label4"), k), QStringLiteral("I0.%1").arg(k),
                               {{ScreenCell::Lamp, element(QStringLiteral("DI"), k), {}}}});
    }
    ScreenGroup relays{QStringLiteral("Frame5"), QStringLiteral("Q0.X"), {}};
    for (int k = 0; k < 4; ++k) {
        relays.rows.push_back({element(QStringLiteral("LbDO"), k), QStringLiteral("Q0.%1:").arg(k),
                               {{ScreenCell::Lamp, element(QStringLiteral("Shapejdz"), k), {}},
                                {ScreenCell::RelayButton, element(QStringLiteral("jdz"), k), {}}}});
    }
    ScreenGroup analogInputs{QStringLiteral("Frame6"), QStringLiteral("AI0X"), {}};
    for (int k = 0; k < 8; ++k) {
        analogInputs.rows.push_back(valueAndModeRow(element(QStringLiteral("LbDO"), 4 + k),
                                                    analogInputName(k) + QLatin1Char(':'), QStringLiteral("LBAI"),
                                                    QStringLiteral("Label5"), k));
    }
    ScreenGroup temperatures{QStringLiteral("Frame7"), QStringLiteral("PT100温度"), {}};
    for (int k = 0; k < 4; ++k) {
        temperatures.rows.push_back(
            {element(QStringLiteral("Label221"), k), QStringLiteral("温度%1:").arg(k),
             {{ScreenCell::ValueLabel, element(QStringLiteral("LBAI"), 8 + k), QStringLiteral("0")}}});
    }
    model.groups = {inputs, relays, analogInputs, temperatures};

    model.editors = channelModeEditors({QStringLiteral("Label5"), 8, [](int) { return std::uint16_t(112); },
                                        [](int k) { return analogInputName(k) + QStringLiteral("输入方式设置"); },
                                        [](int k) { return ChannelModeSource{k, ModeWord::ChannelModeLow, {}}; }});
    model.relays = RelayButtons{4, QStringLiteral("Shapejdz"), 5};
    return model;
}

}  // namespace

const ModelDescriptor& zarnH()
{
    static const ModelDescriptor model = describeZarnH();
    return model;
}
