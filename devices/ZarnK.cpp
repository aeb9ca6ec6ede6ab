// ZarnK: 16 analog inputs with voltage or current mode (one bit each of
// holding register 104), 8 analog outputs, two serial ports.

#include "ChannelModes.h"
#include "Models.h"
#include "RowBuilders.h"

namespace {

ModelDescriptor describeZarnK()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnK");
    model.codeTexts = currentAndVoltageTexts();

    // The mode dialog writes register 104 back from channelModeBytes as the
    // last step-3 reply left them.
    model.portConfigQuantity = 4;
    model.portConfigDecode =
        modeWordDecoders(TextTable::CodeTexts, {{104, ModeWord::ChannelModeLow, QStringLiteral("Label5"), 0, 16}});
    PollStep outputs{3, 56, 8, {decode::signedWords(56, QStringLiteral("LBAO1"), 0, 8)}};
    model.modelSteps = {inputRegisterStep(16, QStringLiteral("LBAI")), outputs};
    // An exception label shown over TCP stays up through the input replies.
    model.tcpStepsKeepingErrorLabel = {5};

    model.editors = channelModeEditors(
        {QStringLiteral("Label5"), analogInputCaptions(16, QStringLiteral("."), QStringLiteral("输入方式设置")), 104,
         {}});
    // After a value write, step 6 reads registers 56 to 63 back.
    const QStringList outputPrompts = pointCaptions("AO ", 8, "输出");
    for (int n = 0; n < 8; ++n) {
        model.editors.push_back({element(QStringLiteral("LBAO1"), n), EditorDialog::RegisterValue,
                                 static_cast<std::uint16_t>(56 + n), 5, outputPrompts[n], {}});
    }

    ScreenBand band{analogInputBlocks(16)};
    band.columns.push_back(ScreenGroup{
        QStringLiteral("Frame7"), QStringLiteral("AO"),
        valueRows({QStringLiteral("Label221"), 0, pointCaptions("AO", 8)}, QStringLiteral("LBAO1"), 0)});
    model.bands = {band};
    return model;
}

}  // namespace

const ModelDescriptor& zarnK()
{
    static const ModelDescriptor model = describeZarnK();
    return model;
}
