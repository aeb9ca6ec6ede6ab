#include "ChannelModes.h"

#include "RowBuilders.h"

std::vector<QString> currentAndVoltageTexts()
{
    return {QStringLiteral("电流"), QStringLiteral("电压")};
}

std::vector<DecodeAction> modeWordDecoders(TextTable table, std::initializer_list<ModeRegister> registers)
{
    std::vector<DecodeAction> decoders;
    for (const ModeRegister& mode : registers) {
        decoders.push_back(decode::keepModeWord(mode.reg, mode.word));
        decoders.push_back(decode::bitTexts(mode.reg, table, mode.modeArray, mode.firstLabel, mode.count));
    }
    return decoders;
}

QStringList analogInputCaptions(int count, const QString& separator, const QString& suffix)
{
    QStringList captions;
    for (int k = 0; k < count; ++k)
        captions << QStringLiteral("AI") + QString::number(k / 8) + separator + QString::number(k % 8) + suffix;
    return captions;
}

std::vector<ScreenColumn> analogInputBlocks(int channels)
{
    const QStringList captions = analogInputCaptions(channels);
    std::vector<ScreenColumn> blocks;
    for (int first = 0; first < channels; first += 8) {
        const int block = first / 8;
        blocks.push_back(ScreenGroup{QStringLiteral("Frame%1").arg(4 + block), QStringLiteral("AI%1X").arg(block),
                                     valueAndModeRows({QStringLiteral("Label4"), first, captions.mid(first, 8)},
                                                      QStringLiteral("LBAI"), QStringLiteral("Label5"), first)});
    }
    return blocks;
}

RelaysAndInputs relaysAndModeInputs(int relays, int inputs)
{
    // The input captions follow the relay captions in the one array LbDO.
    return {relayGroupsByByte(relays).front(),
            {QStringLiteral("Frame6"), QStringLiteral("AI0X"),
             valueAndModeRows({QStringLiteral("LbDO"), relays, analogInputCaptions(inputs, {}, ":")},
                              QStringLiteral("LBAI"), QStringLiteral("Label5"), 0)}};
}

std::vector<Editor> channelModeEditors(const ModeEditors& editors)
{
    std::vector<Editor> result;
    for (int i = 0; i < editors.promptTexts.size(); ++i) {
        Editor editor{element(editors.modeArray, i), EditorDialog::ChannelMode,
                      static_cast<std::uint16_t>(editors.firstRegister + i / 16), PortConfigStep - 1,
                      editors.promptTexts[i], {}};
        editor.mode = ChannelModeSource{i, editors.copiedWords};
        result.push_back(editor);
    }
    return result;
}
