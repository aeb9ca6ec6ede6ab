#include "MultipleWrite.h"

#include "core/Codecs.h"

namespace {

Expected<std::uint16_t> zeroBasedStart(std::int32_t first)
{
    if (first < 1 || first - 1 > 0xFFFF)
        return overflowFailure();
    return static_cast<std::uint16_t>(first - 1);
}

}  // namespace

BlockCheck checkWriteBlock(const AddressBlock& window, const AddressBlock& block)
{
    if (block.first < window.first || block.first > window.first + window.count - 1)
        return BlockCheck::AddressOutside;
    if (block.count < 1 || block.first + block.count > window.first + window.count)
        return BlockCheck::CountOutside;
    return BlockCheck::Fits;
}

QString blockCheckMessage(BlockCheck check)
{
    switch (check) {
    case BlockCheck::AddressOutside:
        return QStringLiteral("寄存器地址输入错误，请重新输入");
    case BlockCheck::CountOutside:
        return QStringLiteral("寄存器个数输入错误，请重新输入");
    case BlockCheck::Fits:
        break;
    }
    return {};
}

std::optional<int> multiWriteWindow(const SharedState& state)
{
    for (std::size_t i = 0; i < state.multiWriteOpenedBy.size(); ++i) {
        if (state.multiWriteOpenedBy[i] != False16)
            return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

void clearMultiWriteMarks(SharedState& state)
{
    state.multiWriteOpenedBy.fill(False16);
}

Expected<std::vector<int>> presetCells(std::int32_t first, std::int32_t windowStart, int count)
{
    if (count > MaxWindowLength)
        return subscriptOutOfRangeFailure();
    std::vector<int> cells;
    for (int i = 0; i < count; ++i) {
        const std::int64_t cell = std::int64_t(first) - windowStart + i;
        if (cell < 0 || cell >= MaxWindowLength)
            return subscriptOutOfRangeFailure();
        cells.push_back(static_cast<int>(cell));
    }
    return cells;
}

QString rowNumberText(std::int32_t address)
{
    return (QStringLiteral("00000") + QString::number(address)).right(5);
}

QString registerPresetText(const QString& caption, bool hexFormat)
{
    return hexFormat ? caption.left(4) : caption;
}

Expected<Bytes> coilBlockRequest(WireForm form, std::uint8_t station, std::int32_t first,
                                 const std::vector<bool>& states)
{
    const Expected<std::uint16_t> start = zeroBasedStart(first);
    if (!start)
        return start.failure();
    return buildWriteMultipleCoils(form, station, *start, states);
}

Expected<Bytes> registerBlockRequest(WireForm form, std::uint8_t station, std::int32_t first,
                                     const std::vector<QString>& texts, bool hexFormat)
{
    const Expected<std::uint16_t> start = zeroBasedStart(first);
    if (!start)
        return start.failure();
    std::vector<std::uint16_t> words;
    for (const QString& text : texts) {
        const Expected<std::int32_t> number = typedRegisterNumber(text, hexFormat);
        if (!number)
            return number.failure();
        const Expected<std::uint16_t> word = registerWord(*number);
        if (!word)
            return word.failure();
        words.push_back(*word);
    }
    return buildWriteMultipleRegisters(form, station, *start, words);
}
