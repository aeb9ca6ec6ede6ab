#include "ModeDecoders.h"

QString tableText(const SharedState& state, TextTable table, unsigned code)
{
    if (table == TextTable::ModeTexts)
        return code < state.modeTexts.size() ? state.modeTexts[code] : QString();
    return code < state.codeTexts.size() ? state.codeTexts[code] : QString();
}

namespace decode {

DecodeAction bitTexts(std::uint16_t reg, TextTable table, const QString& array, int firstIndex, int count)
{
    const QStringList names = elementNames(array, firstIndex, count);
    return [=](const ReplyData& reply, ControlSink& controls, SharedState& state) {
        const unsigned word = reply.word(reg);
        for (int k = 0; k < count; ++k)
            controls.setCaption(names[k], tableText(state, table, (word >> k) & 1u));
    };
}

DecodeAction keepModeWord(std::uint16_t reg, ModeWord word)
{
    return [=](const ReplyData& reply, ControlSink&, SharedState& state) {
        const unsigned value = reply.word(reg);
        const auto bytes = modeWordBytes(state, word);
        bytes[0] = static_cast<std::uint8_t>(value >> 8);
        bytes[1] = static_cast<std::uint8_t>(value & 0xFF);
        state.wordsRead.markRead(reg);
        state.wordsRead.markHeld(modeWordName(word));
    };
}

}  // namespace decode
