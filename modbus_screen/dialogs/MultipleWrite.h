#pragma once

// The plain rules of the generic screen's multiple writes (function codes 15
// and 16): which block may be written from a poll window, which cells preset
// the rows, and the request the rows make. No widget is involved.

#include "core/Bytes.h"
#include "core/Failure.h"
#include "core/ModbusFrames.h"
#include "core/SharedState.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// A block of coils or registers: its 1-based first address and its count,
// as the numeric values of the operator's boxes.
struct AddressBlock {
    double first = 0;
    double count = 0;
};

enum class BlockCheck { Fits, AddressOutside, CountOutside };

// Whether `block` lies within `window`: first the address, which must be one
// of the window's; then the count, at least 1 and ending within the window.
BlockCheck checkWriteBlock(const AddressBlock& window, const AddressBlock& block);

// The message a failed check shows; empty when the block fits.
QString blockCheckMessage(BlockCheck check);

// The poll window (1 to 4) whose multiple write is open: the first one marked.
std::optional<int> multiWriteWindow(const SharedState& state);

// Ends a multiple write: no window stays marked.
void clearMultiWriteMarks(SharedState& state);

// The cells of a window that preset the rows of a block: row i of a block
// that starts at `first` shows cell first - windowStart + i. A block of more
// than MaxWindowLength rows, or one that reaches past the window's cells,
// has no preset: a subscript failure.
Expected<std::vector<int>> presetCells(std::int32_t first, std::int32_t windowStart, int count);

// The number label of a row: the address in five digits, "00001".
QString rowNumberText(std::int32_t address);

// The text a register row starts with: the cell's caption, in the
// hexadecimal format without the "H" after the four digits.
QString registerPresetText(const QString& caption, bool hexFormat);

// The rows of a block (at most MaxWindowLength) as its request carries them,
// to `station` from the 1-based address `first`. A first address whose 0-based one does not fit
// 16 bits is an overflow; so is a row text that spells no register value
// (decimal -65536 to 65535, or hex digits as typedRegisterNumber reads them).
Expected<Bytes> coilBlockRequest(WireForm form, std::uint8_t station, std::int32_t first,
                                 const std::vector<bool>& states);
Expected<Bytes> registerBlockRequest(WireForm form, std::uint8_t station, std::int32_t first,
                                     const std::vector<QString>& texts, bool hexFormat);
