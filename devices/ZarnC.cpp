// ZarnC: 32 analog inputs with voltage or current mode (one bit each of
// holding registers 104 and 105), two serial ports.

#include "ChannelModes.h"
#include "Models.h"

namespace {

ModelDescriptor describeZarnC()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnC");
    model.receiveIntervalDesign = 290;
    model.codeTexts = {QStringLiteral("电流"), QStringLiteral("电压")};

    // The screen keeps its own copy of both mode registers for the whole run;
    // the mode editor hands that copy to the dialog when it opens.
    model.portConfigQuantity = 5;
    model.portConfigDecode = {
        decode::keepModeWord(104, ModeWord::ModeRegisterCopyLow),
        decode::keepModeWord(105, ModeWord::ModeRegisterCopyHigh),
        decode::bitTexts(104, TextTable::CodeTexts, QStringLiteral("Label5"), 0, 16),
        decode::bitTexts(105, TextTable::CodeTexts, QStringLiteral("Label5"), 16, 16),
    };
    model.modelSteps = {{4, 0, 32, {decode::signedWords(0, QStringLiteral("LBAI"), 0, 32)}}};

    for (int b = 0; b < 4; ++b) {
        ScreenGroup block{QStringLiteral("Frame%1").arg(4 + b), QStringLiteral("AI%1X").arg(b), {}};
        for (int k = 8 * b; k < 8 * b + 8; ++k) {
            block.rows.push_back(valueAndModeRow(element(QStringLiteral("Label4"), k), analogInputName(k),
                                                 QStringLiteral("LBAI"), QStringLiteral("Label5"), k));
        }
        model.groups.push_back(block);
    }

    model.editors = channelModeEditors(
        {QStringLiteral("Label5"), 32, [](int k) { return std::uint16_t(k < 16 ? 104 : 105); },
         [](int k) { return analogInputName(k) + QStringLiteral("输入方式设置"); },
         [](int k) {
             return ChannelModeSource{k, k < 16 ? ModeWord::ModeRegisterCopyLow : ModeWord::ModeRegisterCopyHigh,
                                      {ModeWord::ModeRegisterCopyLow, ModeWord::ModeRegisterCopyHigh}};
         }});
    return model;
}

}  // namespace

const ModelDescriptor& zarnC()
{
    static const ModelDescriptor model = describeZarnC();
    return model;
}
