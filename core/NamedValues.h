#pragma once

#include <cstdint>

// pollStep / stepInFlight values of a staged write (see SharedState).
inline constexpr std::uint8_t StagedWriteStep = 20;
// Every step value from 21 up is treated alike: the request is the staged one
// and its reply is not decoded.
inline constexpr std::uint8_t StagedWriteInFlight = 21;

// The first four steps of every device screen: the common register map.
// A resume step is the step that re-reads the edited register minus 1.
inline constexpr std::uint8_t ClockStep = 1;
inline constexpr std::uint8_t PortAddressStep = 2;
inline constexpr std::uint8_t PortConfigStep = 3;
inline constexpr std::uint8_t NetworkStep = 4;

// Input formats of the register-write dialog.
inline constexpr std::uint8_t EditFormatDecimal = 0;
inline constexpr std::uint8_t EditFormatHex = 1;
inline constexpr std::uint8_t EditFormatFloat = 2;

// Most coils or registers one window of the generic screen reads and one
// multiple write carries.
inline constexpr int MaxWindowLength = 60;

// A channel's mode bit, and the value of an analog output's range register.
inline constexpr int ChannelModeCurrent = 0;
inline constexpr int ChannelModeVoltage = 1;

// 16-bit booleans keep the values the controllers' tool always used.
using Bool16 = std::int16_t;
inline constexpr Bool16 True16 = -1;
inline constexpr Bool16 False16 = 0;
