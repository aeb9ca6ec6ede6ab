#pragma once

#include <cstdint>
#include <span>

struct SharedState;

// The channel-mode words the shared state holds, each as two bytes, high
// byte first. channelModeBytes is what the channel-mode dialog writes from;
// the others are copies a screen keeps of its own mode registers, which its
// editors copy into channelModeBytes when they open.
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
