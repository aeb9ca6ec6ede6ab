#pragma once

#include "Bytes.h"

#include <array>
#include <cstdint>

enum class WireForm { Rtu, Tcp };

// Over TCP the controllers take every read and single write on unit 1,
// whatever their station address; only the multiple writes name the station.
inline constexpr std::uint8_t SingleRequestUnit = 1;

// CRC-16/MODBUS (initial 0xFFFF, reflected polynomial 0xA001) over every byte
// of `frame` except its last two, which are the CRC's place. Result: low byte,
// high byte. A frame of fewer than three bytes covers nothing: (0xFF, 0xFF).
std::array<std::uint8_t, 2> ModbusCrc16(const Bytes& frame);

// True when the last two bytes of an RTU reply are its CRC, low byte first.
bool rtuCrcMatches(const Bytes& reply);

// Request builders. Each returns the complete request, sized exactly:
// RTU station, function, data, CRC; TCP the seven-byte header, function, data.
// Over TCP the unit identifier is 1 for function codes 01 to 06 and `station`
// for 15 and 16. All 16-bit fields are sent high byte first.
Bytes buildReadRequest(WireForm form, std::uint8_t station, std::uint8_t functionCode,
                       std::uint16_t start, std::uint16_t quantity);
Bytes buildWriteSingleCoil(WireForm form, std::uint8_t station, std::uint16_t coil, bool on);
Bytes buildWriteSingleRegister(WireForm form, std::uint8_t station, std::uint16_t address,
                               std::uint16_t value);
// Coil k of the block is bit (k mod 8) of data byte k / 8; unused high bits 0.
// The byte count must fit its byte: at most 2040 coils, or 127 registers.
Bytes buildWriteMultipleCoils(WireForm form, std::uint8_t station, std::uint16_t start,
                              const std::vector<bool>& states);
Bytes buildWriteMultipleRegisters(WireForm form, std::uint8_t station, std::uint16_t start,
                                  const std::vector<std::uint16_t>& values);
