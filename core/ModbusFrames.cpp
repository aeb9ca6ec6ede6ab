#include "ModbusFrames.h"

#include "FrameLayout.h"

#include <QtGlobal>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr std::uint8_t WriteSingleCoil = 0x05;
constexpr std::uint8_t WriteSingleRegister = 0x06;
constexpr std::uint8_t WriteMultipleCoils = 0x0F;
constexpr std::uint8_t WriteMultipleRegisters = 0x10;

constexpr std::uint16_t CoilOn = 0xFF00;
constexpr std::uint16_t CoilOff = 0x0000;

void appendWord(Bytes& bytes, std::uint16_t word)
{
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
    bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
}

void putWord(Bytes& bytes, int offset, std::uint16_t word)
{
    bytes[offset] = static_cast<std::uint8_t>(word >> 8);
    bytes[offset + 1] = static_cast<std::uint8_t>(word & 0xFF);
}

// Function code followed by the data fields.
Bytes functionWithWords(std::uint8_t functionCode, std::initializer_list<std::uint16_t> words)
{
    Bytes pdu{functionCode};
    for (const std::uint16_t word : words)
        appendWord(pdu, word);
    return pdu;
}

// Puts one request (function code and data) into its wire form.
Bytes frame(WireForm form, std::uint8_t station, std::uint8_t tcpUnit, const Bytes& pdu)
{
    if (form == WireForm::Rtu) {
        Bytes request(RtuFrame::Function + pdu.size() + RtuFrame::CrcLength);
        request[RtuFrame::Station] = station;
        std::copy(pdu.begin(), pdu.end(), request.begin() + RtuFrame::Function);
        const auto crc = ModbusCrc16(request);
        std::copy(crc.begin(), crc.end(), request.end() - RtuFrame::CrcLength);
        return request;
    }
    Bytes request(TcpFrame::Function + pdu.size());
    putWord(request, TcpFrame::TransactionId, 0);
    putWord(request, TcpFrame::ProtocolId, 0);
    putWord(request, TcpFrame::Length, static_cast<std::uint16_t>(request.size() - TcpFrame::Unit));
    request[TcpFrame::Unit] = tcpUnit;
    std::copy(pdu.begin(), pdu.end(), request.begin() + TcpFrame::Function);
    return request;
}

}  // namespace

std::array<std::uint8_t, 2> ModbusCrc16(const Bytes& frame)
{
    std::uint8_t low = 0xFF;
    std::uint8_t high = 0xFF;
    const std::size_t covered = frame.size() < 3 ? 0 : frame.size() - RtuFrame::CrcLength;
    for (std::size_t i = 0; i < covered; ++i) {
        low ^= frame[i];
        for (int bit = 0; bit < 8; ++bit) {
            const bool carry = (low & 0x01) != 0;
            low = static_cast<std::uint8_t>((low >> 1) | ((high & 0x01) << 7));
            high = static_cast<std::uint8_t>(high >> 1);
            if (carry) {
                low ^= 0x01;
                high ^= 0xA0;
            }
        }
    }
    return {low, high};
}

bool rtuCrcMatches(const Bytes& reply)
{
    if (reply.size() < static_cast<std::size_t>(RtuFrame::CrcLength))
        return false;
    const auto crc = ModbusCrc16(reply);
    return std::equal(crc.begin(), crc.end(), reply.end() - RtuFrame::CrcLength);
}

Bytes buildReadRequest(WireForm form, std::uint8_t station, std::uint8_t functionCode,
                       std::uint16_t start, std::uint16_t quantity)
{
    return frame(form, station, SingleRequestUnit, functionWithWords(functionCode, {start, quantity}));
}

Bytes buildWriteSingleCoil(WireForm form, std::uint8_t station, std::uint16_t coil, bool on)
{
    return frame(form, station, SingleRequestUnit,
                 functionWithWords(WriteSingleCoil, {coil, on ? CoilOn : CoilOff}));
}

Bytes buildWriteSingleRegister(WireForm form, std::uint8_t station, std::uint16_t address,
                               std::uint16_t value)
{
    return frame(form, station, SingleRequestUnit, functionWithWords(WriteSingleRegister, {address, value}));
}

Bytes buildWriteMultipleCoils(WireForm form, std::uint8_t station, std::uint16_t start,
                              const std::vector<bool>& states)
{
    const std::size_t byteCount = (states.size() + 7) / 8;
    Q_ASSERT(byteCount <= 0xFF);
    Bytes pdu = functionWithWords(WriteMultipleCoils, {start, static_cast<std::uint16_t>(states.size())});
    pdu.push_back(static_cast<std::uint8_t>(byteCount));
    const std::size_t firstDataByte = pdu.size();
    pdu.resize(firstDataByte + byteCount);
    for (std::size_t k = 0; k < states.size(); ++k) {
        if (states[k])
            pdu[firstDataByte + k / 8] |= static_cast<std::uint8_t>(1u << (k % 8));
    }
    return frame(form, station, station, pdu);
}

Bytes buildWriteMultipleRegisters(WireForm form, std::uint8_t station, std::uint16_t start,
                                  const std::vector<std::uint16_t>& values)
{
    const std::size_t byteCount = 2 * values.size();
    Q_ASSERT(byteCount <= 0xFF);
    Bytes pdu = functionWithWords(WriteMultipleRegisters, {start, static_cast<std::uint16_t>(values.size())});
    pdu.push_back(static_cast<std::uint8_t>(byteCount));
    for (const std::uint16_t value : values)
        appendWord(pdu, value);
    return frame(form, station, station, pdu);
}
