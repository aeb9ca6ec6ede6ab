// ZarnC: 32 analog inputs with voltage or current mode (one bit each of
// holding registers 104 and 105), two serial ports.

#include "ChannelModes.h"
#include "Models.h"
#include "RowBuilders.h"

namespace {

ModelDescriptor describeZarnC()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnC");
    model.receiveIntervalDesign = 290;
    model.replyRules.rtuLengthTestStopsTimeout = true;
    model.codeTexts = currentAndVoltageTexts();

    // The screen keeps its own copy of both mode registers for the whole run;
    // the mode editor hands that copy to the dialog when it opens.
    model.portConfigQuantity = 5;
    model.portConfigDecode =
        modeWordDecoders(TextTable::CodeTexts, {{104, ModeWord::ModeRegisterCopyLow, QStringLiteral("Label5"), 0, 16},
                                                {105, ModeWord::ModeRegisterCopyHigh, QStringLiteral("Label5"), 16, 16}});
    model.modelSteps = {inputRegisterStep(32, QStringLiteral("LBAI"))};
    model.editors = channelModeEditors({QStringLiteral("Label5"),
                                        analogInputCaptions(32, {}, QStringLiteral("输入方式设置")), 104,
                                        {ModeWord::ModeRegisterCopyLow, ModeWord::ModeRegisterCopyHigh}});

    model.bands = {{analogInputBlocks(32)}};
    return model;
}

}  // namespace

const ModelDescriptor& zarnC()
{
    static const ModelDescriptor model = describeZarnC();
    return model;
}
