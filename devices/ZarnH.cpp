// ZarnH: 8 digital inputs, 4 relays, 8 analog inputs with voltage or current
// mode (one bit each of holding register 112), 4 PT100 temperatures, three
// serial ports.

#include "ChannelModes.h"
#include "Models.h"
#include "RowBuilders.h"

namespace {

ModelDescriptor describeZarnH()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnH");
    model.modelSteps = {inputStep(8), relayStep(4), inputRegisterStep(12, QStringLiteral("LBAI"))};
    model.relays = RelayButtons{4, QStringLiteral("Shapejdz"), 5};
    model.serialPorts = standardPortRows(3);
    model.modeTexts = currentAndVoltageTexts();

    // Step 3 reads on past registers 104 to 111 to the mode word 112; the
    // mode dialog writes it back from channelModeBytes as last read.
    model.portConfigQuantity = 12;
    model.portConfigDecode =
        modeWordDecoders(TextTable::ModeTexts, {{112, ModeWord::ChannelModeLow, QStringLiteral("Label5"), 0, 8}});
    model.editors = channelModeEditors(
        {QStringLiteral("Label5"), analogInputCaptions(8, {}, QStringLiteral("输入方式设置")), 112, {}});

    const ScreenGroup inputs{QStringLiteral("Frame4"), QStringLiteral("I0.X"),
                             inputRows({QStringLiteral("Label4"), 0, pointCaptions("I0.", 8)}, 0)};
    const RelaysAndInputs relaysAndInputs = relaysAndModeInputs(4, 8);
    const ScreenGroup temperatures{
        QStringLiteral("Frame7"), QStringLiteral("PT100温度"),
        valueRows({QStringLiteral("Label221"), 0, pointCaptions("温度", 4, ":")}, QStringLiteral("LBAI"), 8)};
    model.bands = {{{inputs, relaysAndInputs.relays, relaysAndInputs.inputs, temperatures}}};
    return model;
}

}  // namespace

const ModelDescriptor& zarnH()
{
    static const ModelDescriptor model = describeZarnH();
    return model;
}
