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

// Read reply data: function code, byte count, data.
inline Bytes readReply(std::uint8_t functionCode, const Bytes& data)
{
    Bytes pdu{functionCode, static_cast<std::uint8_t>(data.size())};
    pdu.insert(pdu.end(), data.begin(), data.end());
    return pdu;
}
