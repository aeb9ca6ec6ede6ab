#pragma once

// Reply frames as a slave builds them, for tests that play the slave.

#include "core/ModbusFrames.h"

// An RTU frame with its CRC appended.
inline Bytes withCrc(Bytes frame)
{
    frame.resize(frame.size() + 2);
    const auto crc = ModbusCrc16(frame);
    frame[frame.size() - 2] = crc[0];
    frame[frame.size() - 1] = crc[1];
    return frame;
}

// An RTU reply frame: station, the PDU, a good CRC.
inline Bytes rtuReplyFrame(std::uint8_t station, const Bytes& pdu)
{
    Bytes frame{station};
    frame.insert(frame.end(), pdu.begin(), pdu.end());
    return withCrc(frame);
}

// A TCP frame (request or reply) carrying transaction id `id`.
inline Bytes withTransactionId(Bytes frame, std::uint16_t id)
{
    frame[0] = std::uint8_t(id >> 8);
    frame[1] = std::uint8_t(id & 0xFF);
    return frame;
}

// A TCP reply frame: header with `id`, the length its PDU gives, unit 1.
inline Bytes tcpReplyFrame(std::uint16_t id, const Bytes& pdu)
{
    Bytes frame{std::uint8_t(id >> 8), std::uint8_t(id & 0xFF), 0, 0, 0, std::uint8_t(pdu.size() + 1), 1};
    frame.insert(frame.end(), pdu.begin(), pdu.end());
    return frame;
}

// Read reply data: function code, byte count, data.
inline Bytes readReply(std::uint8_t functionCode, const Bytes& data)
{
    Bytes pdu{functionCode, static_cast<std::uint8_t>(data.size())};
    pdu.insert(pdu.end(), data.begin(), data.end());
    return pdu;
}
