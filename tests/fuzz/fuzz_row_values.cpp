// The generic screen's multiple writes on any rows an operator can type: the
// block checks on any numbers, the cells that preset the rows, the row
// captions, and the requests the rows make from any register texts, decimal
// or hex, and any coil states. A request that is built carries exactly the
// rows, each value as its text reads.

#include "FuzzSupport.h"

#include "core/Codecs.h"
#include "modbus_screen/dialogs/MultipleWrite.h"

#include <limits>

namespace {

// Any double, NaN and the infinities included, as a box's number could be.
double anyNumber(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return std::numeric_limits<double>::infinity() * (input.ConsumeBool() ? 1 : -1);
    case 2:
        return input.ConsumeFloatingPoint<double>();
    default:
        return input.ConsumeIntegralInRange<int>(-70000, 70000) + (input.ConsumeBool() ? 0.5 : 0.0);
    }
}

std::uint16_t wordAt(const Bytes& request, std::size_t offset)
{
    return static_cast<std::uint16_t>(request[offset] << 8 | request[offset + 1]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const WireForm form = input.ConsumeBool() ? WireForm::Rtu : WireForm::Tcp;
    const auto station = input.ConsumeIntegral<std::uint8_t>();
    const bool hexFormat = input.ConsumeBool();

    const AddressBlock window{anyNumber(input), anyNumber(input)};
    const AddressBlock block{anyNumber(input), anyNumber(input)};
    const BlockCheck check = checkWriteBlock(window, block);
    FUZZ_CHECK(blockCheckMessage(check).isEmpty() == (check == BlockCheck::Fits));

    const auto first = input.ConsumeIntegral<std::int32_t>();
    const auto windowStart = input.ConsumeIntegral<std::int32_t>();
    const int count = input.ConsumeIntegralInRange<int>(0, MaxWindowLength + 2);
    if (const auto cells = presetCells(first, windowStart, count)) {
        FUZZ_CHECK(static_cast<int>(cells.value().size()) == count);
        for (const int cell : cells.value())
            FUZZ_CHECK(cell >= 0 && cell < MaxWindowLength);
    }
    FUZZ_CHECK(!rowNumberText(first).isEmpty());
    registerPresetText(anyText(input, 8), hexFormat);

    const int rows = input.ConsumeIntegralInRange<int>(1, MaxWindowLength);
    std::vector<QString> texts;
    std::vector<bool> states;
    for (int row = 0; row < rows; ++row) {
        texts.push_back(input.ConsumeBool() ? numberLikeText(input, 8) : anyText(input, 8));
        states.push_back(input.ConsumeBool());
    }
    const std::size_t data16 = form == WireForm::Rtu ? RtuFrame::RequestData + 5 : TcpFrame::RequestData + 5;
    if (const auto request = registerBlockRequest(form, station, first, texts, hexFormat)) {
        const Bytes& frame = request.value();
        FUZZ_CHECK(frame.size() == data16 + 2 * texts.size() + (form == WireForm::Rtu ? RtuFrame::CrcLength : 0));
        for (std::size_t row = 0; row < texts.size(); ++row) {
            const auto number = typedRegisterNumber(texts[row], hexFormat);
            FUZZ_CHECK(number.ok());
            FUZZ_CHECK(wordAt(frame, data16 + 2 * row) == static_cast<std::uint16_t>(number.value()));
        }
    }
    if (const auto request = coilBlockRequest(form, station, first, states)) {
        const Bytes& frame = request.value();
        for (std::size_t k = 0; k < states.size(); ++k)
            FUZZ_CHECK(((frame[data16 + k / 8] >> (k % 8)) & 1) == states[k]);
    }
    return 0;
}
