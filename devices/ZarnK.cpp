// ZarnK: 16 analog inputs with voltage or current mode (one bit each of
// holding register 104), 8 analog outputs, two serial ports.

#include "ChannelModes.h"
#include "Models.h"

namespace {

ModelDescriptor describeZarnK()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnK");
    model.codeTexts = {QStringLiteral("电流"), QStringLiteral("电压")};

    // The mode dialog writes register 104 back from channelModeBytes as the
    // last step-3 reply left them.
    model.portConfigQuantity = 4;
    model.portConfigDecode = {
        decode::keepModeWord(104, ModeWord::ChannelModeLow),
        decode::bitTexts(104, TextTable::CodeTexts, QStringLiteral("Label5"), 0, 16),
    };
    PollStep inputs{4, 0, 16, {decode::signedWords(0, QStringLiteral("LBAI"), 0, 16)}};
    // An exception label shown over TCP stays up through the input replies.
    inputs.clearsErrorLabelOverTcp = false;
    model.modelSteps = {inputs, {3, 56, 8, {decode::signedWords(56, QStringLiteral("LBAO1"), 0, 8)}}};

    for (int b = 0; b < 2; ++b) {
        ScreenGroup block{QStringLiteral("Frame%1").arg(4 + b), QStringLiteral("AI%1X").arg(b), {}};
        for (int k = 8 * b; k < 8 * b + 8; ++k) {
            block.rows.push_back(valueAndModeRow(element(QStringLiteral("Label4"), k), analogInputName(k),
                                                 QStringLiteral("LBAI"), QStringLiteral("Label5"), k));
        }
        model.groups.push_back(block);
    }
    ScreenGroup outputs{QStringLiteral("Frame7"), QStringLiteral("AO"), {}};
    for (int n = 0; n < 8; ++n) {
        outputs.rows.push_back(
            {element(QStringLiteral("Label221"), n), QStringLiteral("AO%1").arg(n),
             {{ScreenCell::ValueLabel, element(QStringLiteral("LBAO1"), n), QStringLiteral("0")}}});
    }
    model.groups.push_back(outputs);

    model.editors = channelModeEditors(
        {QStringLiteral("Label5"), 16, [](int) { return std::uint16_t(104); },
         [](int k) { return analogInputName(k, QStringLiteral(".")) + QStringLiteral("输入方式设置"); },
         [](int k) { return ChannelModeSource{k, ModeWord::ChannelModeLow, {}}; }});
    // After a value write, step 6 reads registers 56 to 63 back.
    for (int n = 0; n < 8; ++n) {
        model.editors.push_back({element(QStringLiteral("LBAO1"), n), EditorDialog::RegisterValue,
                                 static_cast<std::uint16_t>(56 + n), 5, QStringLiteral("AO %1输出").arg(n), {}});
    }
    return model;
}

}  // namespace

const ModelDescriptor& zarnK()
{
    static const ModelDescriptor model = describeZarnK();
    return model;
}
