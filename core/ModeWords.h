#pragma once

#include <QString>

#include <cstdint>
#include <span>

struct SharedState;

// The channel-mode words the shared state holds, each as two bytes, high
// byte first. channelModeBytes is what the channel-mode dialog writes from;
// the others are copies a screen keeps of its own mode registers so that its
// editors can use them after the screen has closed and opened again.
enum class ModeWord {
    ChannelModeLow,        // channelModeBytes(0), (1): channels 0 to 15
    ChannelModeHigh,       // channelModeBytes(2), (3): channels 16 to 31
    AiModeBytes,           // aiModeBytes: ZarnG, holding register 104
    AoModeBytes,           // aoModeBytes: ZarnG, holding register 117
    ModeRegisterCopyLow,   // modeRegisterCopy(0), (1): ZarnC, holding register 104
    ModeRegisterCopyHigh,  // modeRegisterCopy(2), (3): ZarnC, holding register 105
};

std::span<std::uint8_t, 2> modeWordBytes(SharedState& state, ModeWord word);
std::uint16_t modeWordValue(const SharedState& state, ModeWord word);

// The word's name, as the record of reads knows the shared bytes.
QString modeWordName(ModeWord word);

// The half of channelModeBytes that holds channel `channel` (0 to 31).
ModeWord channelModeWordOf(int channel);
