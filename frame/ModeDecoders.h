#pragma once

#include "StepDecoder.h"

#include "core/ModeWords.h"

// Decoders of the mode and type words: codes packed into a register, each
// shown as a text from a table the screen filled when it opened.

// The shared tables a code's text is taken from.
enum class TextTable { CodeTexts, ModeTexts };

// The text of `code` in `table`; empty for a code past the table's end.
QString tableText(const SharedState& state, TextTable table, unsigned code);

namespace decode {

// Bit k of register `reg` (bit 0 the least significant), k = 0 .. count-1,
// as the text of its value (0 or 1) in `table`, into array(firstIndex + k).
DecodeAction bitTexts(std::uint16_t reg, TextTable table, const QString& array, int firstIndex, int count);

// Nibble k of register `reg` (nibble 0 is bits 0 to 3), k = 0 .. count-1,
// as the text of its value (0 to 15) in `table`, into array(firstIndex + k).
DecodeAction nibbleTexts(std::uint16_t reg, TextTable table, const QString& array, int firstIndex, int count);

// Register `reg` into the mode word `word` of the shared state, high byte
// first, noted as read from the reply's station on this link.
DecodeAction keepModeWord(std::uint16_t reg, ModeWord word);

// Register `reg` into thermocoupleTypeWords(index), unsigned, noted as read
// from the reply's station on this link.
DecodeAction keepThermocoupleTypeWord(std::uint16_t reg, int index);

}  // namespace decode
