/*
 * Builds the actions that a poll step runs on its reply. One kind cuts a register into equal bit
 * fields and shows each as a table text; the other keeps the whole word in the shared state for
 * the editors and marks the register as read.
 */
#include "ModeDecoders.h"

QString tableText(const SharedState& state, TextTable table, unsigned code)
{
    if (table == TextTable::ModeTexts)
        return code < state.modeTexts.size() ? state.modeTexts[code] : QString();
    return code < state.codeTexts.size() ? state.codeTexts[code] : QString();
}

namespace decode {

namespace {

// Field k of `bits` bits each, from the least significant end.
DecodeAction fieldTexts(std::uint16_t reg, int bits, TextTable table, const QString& array, int firstIndex,
                        int count)
{
    // Four bits give mask 15: from word 0x0321, fields 0 to 3 are 1, 2, 3 and 0.
    const unsigned mask = (1u << bits) - 1;
    const QStringList names = elementNames(array, firstIndex, count);
    // Captures by value, as the action outlives this call; the table itself is looked up at each
    // decode.
    return [=](const ReplyData& reply, ControlSink& controls, SharedState& state) {
        const unsigned word = reply.word(reg);
        for (int k = 0; k < count; ++k) {
            const unsigned code = (word >> (bits * k)) & mask;
            controls.setCaption(names[k], tableText(state, table, code));
        }
    };
}

}  // namespace

DecodeAction bitTexts(std::uint16_t reg, TextTable table, const QString& array, int firstIndex, int count)
{
    return fieldTexts(reg, 1, table, array, firstIndex, count);
}

DecodeAction nibbleTexts(std::uint16_t reg, TextTable table, const QString& array, int firstIndex, int count)
{
    return fieldTexts(reg, 4, table, array, firstIndex, count);
}

DecodeAction keepModeWord(std::uint16_t reg, ModeWord word)
{
    return [=](const ReplyData& reply, ControlSink&, SharedState& state) {
        const unsigned value = reply.word(reg);
        // Refers to the bytes inside the state: 0x1234 is stored as 0x12, 0x34.
        const auto bytes = modeWordBytes(state, word);
        bytes[0] = static_cast<std::uint8_t>(value >> 8);
        bytes[1] = static_cast<std::uint8_t>(value & 0xFF);
        state.wordsRead.markRead(reg, reply.station());
    };
}

DecodeAction keepThermocoupleTypeWord(std::uint16_t reg, int index)
{
    return [=](const ReplyData& reply, ControlSink&, SharedState& state) {
        // Kept whole because the dialog writes all four types back: channel 6 is nibble 2 of word
        // 1.
        state.thermocoupleTypeWords[index] = static_cast<std::int32_t>(reply.word(reg));
        state.wordsRead.markRead(reg, reply.station());
    };
}

}  // namespace decode
