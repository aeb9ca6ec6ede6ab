#include "ChannelModes.h"

QString analogInputName(int channel, const QString& separator)
{
    return QStringLiteral("AI") + QString::number(channel / 8) + separator + QString::number(channel % 8);
}

ScreenRow valueAndModeRow(const QString& captionName, const QString& caption, const QString& valueArray,
                          const QString& modeArray, int index)
{
    return {captionName,
            caption,
            {{ScreenCell::ValueLabel, element(valueArray, index), QStringLiteral("0")},
             {ScreenCell::ValueLabel, element(modeArray, index), QStringLiteral("0")}}};
}

std::vector<Editor> channelModeEditors(const ModeEditors& editors)
{
    std::vector<Editor> result;
    for (int i = 0; i < editors.count; ++i) {
        Editor editor{element(editors.modeArray, i), EditorDialog::ChannelMode, editors.addressOf(i),
                      PortConfigStep - 1, editors.promptOf(i), {}};
        editor.mode = editors.sourceOf(i);
        result.push_back(editor);
    }
    return result;
}
