#include "ChannelModes.h"

std::vector<QString> currentAndVoltageTexts()
{
    return {QStringLiteral("电流"), QStringLiteral("电压")};
}

std::vector<DecodeAction> modeWordDecoders(std::uint16_t reg, ModeWord word, TextTable table,
                                           const QString& modeArray, int firstLabel, int count)
{
    return {decode::keepModeWord(reg, word), decode::bitTexts(reg, table, modeArray, firstLabel, count)};
}

QStringList analogInputCaptions(int count, const QString& separator, const QString& suffix)
{
    QStringList captions;
    for (int k = 0; k < count; ++k)
        captions << QStringLiteral("AI") + QString::number(k / 8) + separator + QString::number(k % 8) + suffix;
    return captions;
}

std::vector<Editor> channelModeEditors(const ModeEditors& editors)
{
    std::vector<Editor> result;
    for (int i = 0; i < editors.promptTexts.size(); ++i) {
        Editor editor{element(editors.modeArray, i), EditorDialog::ChannelMode, editors.addressOf(i),
                      PortConfigStep - 1, editors.promptTexts[i], {}};
        editor.mode = editors.sourceOf(i);
        result.push_back(editor);
    }
    return result;
}
