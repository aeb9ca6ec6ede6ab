// The request builders and the CRC on any station, address, quantity and
// block: every request is sized exactly, framed as its form says, and the
// CRC agrees with a second, table-driven implementation.

#include "FuzzSupport.h"

#include "core/FrameLayout.h"
#include "core/ModbusFrames.h"

#include <array>

namespace {

// CRC-16/MODBUS the table way, written apart from the bitwise one under test.
std::array<std::uint8_t, 2> tableCrc(const Bytes& frame)
{
    // Built once, at the first call. Entry n is what eight right shifts make of byte n, with
    // 0xA001 mixed in whenever a 1 drops out: entry 1 goes from 0x0001 through 0xA001 and 0xF001
    // to 0xC0C1.
    static const auto table = [] {
        std::array<std::uint16_t, 256> t{};
        for (unsigned n = 0; n < 256; ++n) {
            std::uint16_t c = static_cast<std::uint16_t>(n);
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? static_cast<std::uint16_t>((c >> 1) ^ 0xA001) : static_cast<std::uint16_t>(c >> 1);
            t[n] = c;
        }
        return t;
    }();
    std::uint16_t crc = 0xFFFF;
    // The last two bytes are the CRC's own place and stay out of the sum. Writing i + 2 on the
    // left avoids size() - 2, which would wrap round for shorter frames; those keep the start
    // value and give FF FF.
    for (std::size_t i = 0; i + 2 < frame.size(); ++i)
        crc = static_cast<std::uint16_t>((crc >> 8) ^ table[(crc ^ frame[i]) & 0xFF]);
    // RTU sends the low byte first.
    return {static_cast<std::uint8_t>(crc & 0xFF), static_cast<std::uint8_t>(crc >> 8)};
}

// dataLength counts the bytes after the function code, without the CRC. A read has 4, start and
// quantity, which makes 2 + 4 + 2 = 8 bytes over RTU.
void checkFrame(const Bytes& request, WireForm form, std::uint8_t station, std::uint8_t functionCode,
                std::size_t dataLength)
{
    if (form == WireForm::Rtu) {
        FUZZ_CHECK(request.size() == 2 + dataLength + RtuFrame::CrcLength);
        FUZZ_CHECK(request[RtuFrame::Station] == station);
        FUZZ_CHECK(request[RtuFrame::Function] == functionCode);
        FUZZ_CHECK(rtuCrcMatches(request));
        FUZZ_CHECK(ModbusCrc16(request) == tableCrc(request));
        return;
    }
    FUZZ_CHECK(request.size() == TcpFrame::HeaderLength + 1 + dataLength);
    // The field is high byte first and counts from the unit byte on: 6 for a read request of 12
    // bytes.
    const std::size_t length = request[TcpFrame::Length] * 256u + request[TcpFrame::Length + 1];
    FUZZ_CHECK(length == request.size() - TcpFrame::Unit);
    FUZZ_CHECK(request[TcpFrame::ProtocolId] == 0 && request[TcpFrame::ProtocolId + 1] == 0);
    // Over TCP only the multiple writes carry the station; the other requests have unit 1,
    // whatever station was passed.
    const bool multiple = functionCode == 15 || functionCode == 16;
    FUZZ_CHECK(request[TcpFrame::Unit] == (multiple ? station : 1));
    FUZZ_CHECK(request[TcpFrame::Function] == functionCode);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Any bytes at all as a reply to check: the CRC never reads outside them.
    const Bytes raw(data, data + size);
    FUZZ_CHECK(ModbusCrc16(raw) == tableCrc(raw));
    if (raw.size() >= 2) {
        const auto crc = tableCrc(raw);
        // A reply of just two bytes has nothing to sum, so it matches only as FF FF.
        FUZZ_CHECK(rtuCrcMatches(raw) == (crc[0] == raw[raw.size() - 2] && crc[1] == raw[raw.size() - 1]));
    } else {
        FUZZ_CHECK(!rtuCrcMatches(raw));
    }

    // Reads the same bytes again from the start, so the raw check above uses up no input.
    FuzzedDataProvider input(data, size);
    const WireForm form = input.ConsumeBool() ? WireForm::Rtu : WireForm::Tcp;
    const auto station = input.ConsumeIntegral<std::uint8_t>();
    const auto functionCode = input.ConsumeIntegralInRange<std::uint8_t>(1, 4);
    const auto start = input.ConsumeIntegral<std::uint16_t>();
    const auto quantity = input.ConsumeIntegral<std::uint16_t>();
    const auto value = input.ConsumeIntegral<std::uint16_t>();
    const bool on = input.ConsumeBool();

    const Bytes read = buildReadRequest(form, station, functionCode, start, quantity);
    checkFrame(read, form, station, functionCode, 4);
    checkFrame(buildWriteSingleCoil(form, station, start, on), form, station, 5, 4);
    const Bytes single = buildWriteSingleRegister(form, station, start, value);
    checkFrame(single, form, station, 6, 4);

    // 2040 coils fill 255 bytes, the most the one-byte count can state. Coils the input does not
    // reach stay off.
    std::vector<bool> coils(input.ConsumeIntegralInRange<std::size_t>(1, 2040));
    for (std::size_t k = 0; k < coils.size() && input.remaining_bytes() > 0; ++k)
        coils[k] = input.ConsumeBool();
    const Bytes coilWrite = buildWriteMultipleCoils(form, station, start, coils);
    const std::size_t coilBytes = (coils.size() + 7) / 8;
    // The 5 bytes are start, quantity and byte count, two, two and one; the coil data follows
    // them.
    checkFrame(coilWrite, form, station, 15, 5 + coilBytes);
    const std::size_t coilData = form == WireForm::Rtu ? RtuFrame::RequestData + 5 : TcpFrame::RequestData + 5;
    // Coil k is bit k % 8 of byte k / 8, lowest bit first: coil 9 is bit 1 of the second byte.
    for (std::size_t k = 0; k < coils.size(); ++k)
        FUZZ_CHECK(((coilWrite[coilData + k / 8] >> (k % 8)) & 1) == coils[k]);
    // Unused high bits of the last byte must be 0: with 10 coils, that byte shifted right by 2
    // leaves nothing. A full last byte has no such bits, and a shift by 0 would test the coils
    // themselves.
    if (coils.size() % 8 != 0)
        FUZZ_CHECK((coilWrite[coilData + coilBytes - 1] >> (coils.size() % 8)) == 0);

    // 127 registers take 254 bytes; 128 would take 256, too many for the one-byte count.
    std::vector<std::uint16_t> registers(input.ConsumeIntegralInRange<std::size_t>(1, 127));
    for (auto& reg : registers)
        reg = input.ConsumeIntegral<std::uint16_t>();
    checkFrame(buildWriteMultipleRegisters(form, station, start, registers), form, station, 16,
               5 + 2 * registers.size());
    return 0;
}
