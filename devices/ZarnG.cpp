// ZarnG: 14 digital inputs, 6 relays, 12 analog inputs and 4 analog outputs,
// each with voltage or current mode (bits of holding registers 104 and 117),
// three serial ports.

#include "ChannelModes.h"
#include "Models.h"
#include "RowBuilders.h"

namespace {

ModelDescriptor describeZarnG()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnG");
    model.serialPorts = standardPortRows(3);
    model.modeTexts = currentAndVoltageTexts();

    // Step 2 reads on to the analog output values (42 to 45).
    model.portAddressQuantity = 20;
    model.portAddressDecode = {decode::signedWords(42, QStringLiteral("LBAO1"), 0, 4)};
    // Step 3 reads on to both mode words (104 and 117). The screen keeps them
    // for the whole run; the mode editors hand them to the dialog.
    model.portConfigQuantity = 17;
    model.portConfigDecode =
        modeWordDecoders(TextTable::ModeTexts, {{104, ModeWord::AiModeBytes, QStringLiteral("Label5"), 0, 12},
                                                {117, ModeWord::AoModeBytes, QStringLiteral("LBAOSZ1"), 0, 4}});
    model.modelSteps = {inputStep(14), relayStep(6), inputRegisterStep(12, QStringLiteral("LBAI"))};
    model.relays = RelayButtons{6, QStringLiteral("Shapejdz"), 5};

    // After a value write step 2 reads registers 26 to 45 back; after a mode
    // write step 3 reads 101 to 117.
    const QStringList valuePrompts = pointCaptions("AO", 4, "输出");
    for (int i = 0; i < 4; ++i) {
        model.editors.push_back({element(QStringLiteral("LBAO1"), i), EditorDialog::RegisterValue,
                                 static_cast<std::uint16_t>(42 + i), PortAddressStep - 1, valuePrompts[i], {}});
    }
    for (const ModeEditors& modes :
         {ModeEditors{QStringLiteral("Label5"), analogInputCaptions(12, {}, QStringLiteral("输入方式设置")), 104,
                      {ModeWord::AiModeBytes}},
          ModeEditors{QStringLiteral("LBAOSZ1"), pointCaptions("AO", 4, "输出方式设置"), 117, {ModeWord::AoModeBytes}}}) {
        const auto editors = channelModeEditors(modes);
        model.editors.insert(model.editors.end(), editors.begin(), editors.end());
    }

    const QString captions = QStringLiteral("Label4");
    const ScreenGroup lowInputs{QStringLiteral("Frame4"), QStringLiteral("I0.X"),
                                inputRows({captions, 0, pointCaptions("I0.", 8)}, 0)};
    const ScreenGroup highInputs{QStringLiteral("Frame8"), QStringLiteral("I1.X"),
                                 inputRows({captions, 8, pointCaptions("I1.", 6)}, 8)};
    const RelaysAndInputs relaysAndInputs = relaysAndModeInputs(6, 12);
    // The AO rows' captions follow the others in the caption array LbDO.
    const ScreenGroup analogOutputs{
        QStringLiteral("Frame7"), QStringLiteral("AO"),
        valueAndModeRows({QStringLiteral("LbDO"), 18, pointCaptions("AO", 4, ":")}, QStringLiteral("LBAO1"),
                         QStringLiteral("LBAOSZ1"), 0)};
    model.bands = {{{lowInputs, highInputs, relaysAndInputs.relays, relaysAndInputs.inputs, analogOutputs}}};
    return model;
}

}  // namespace

const ModelDescriptor& zarnG()
{
    static const ModelDescriptor model = describeZarnG();
    return model;
}
