// ZarnC: 32 analog inputs with voltage or current mode (one bit each of
// holding registers 104 and 105), two serial ports.

#include "ChannelModes.h"
#include "Models.h"
#include "RowBuilders.h"

#include <tuple>

namespace {

ModelDescriptor describeZarnC()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnC");
    model.receiveIntervalDesign = 290;
    model.codeTexts = currentAndVoltageTexts();

    // The screen keeps its own copy of both mode registers for the whole run;
    // the mode editor hands that copy to the dialog when it opens.
    model.portConfigQuantity = 5;
    for (const auto& [reg, word, first] : {std::tuple{104, ModeWord::ModeRegisterCopyLow, 0},
                                           std::tuple{105, ModeWord::ModeRegisterCopyHigh, 16}}) {
        const auto decoders = modeWordDecoders(std::uint16_t(reg), word, TextTable::CodeTexts,
                                               QStringLiteral("Label5"), first, 16);
        model.portConfigDecode.insert(model.portConfigDecode.end(), decoders.begin(), decoders.end());
    }
    model.modelSteps = {inputRegisterStep(32, QStringLiteral("LBAI"))};
    model.editors = channelModeEditors(
        {QStringLiteral("Label5"), analogInputCaptions(32, {}, QStringLiteral("输入方式设置")),
         [](int k) { return std::uint16_t(k < 16 ? 104 : 105); },
         [](int k) {
             return ChannelModeSource{k, k < 16 ? ModeWord::ModeRegisterCopyLow : ModeWord::ModeRegisterCopyHigh,
                                      {ModeWord::ModeRegisterCopyLow, ModeWord::ModeRegisterCopyHigh}};
         }});

    model.bands = {{analogInputBlocks(32)}};
    return model;
}

}  // namespace

const ModelDescriptor& zarnC()
{
    static const ModelDescriptor model = describeZarnC();
    return model;
}
