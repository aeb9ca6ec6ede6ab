#include "ModeWords.h"

#include "SharedState.h"

#include <type_traits>

namespace {

// One switch for the const and the mutable state.
template <class State>
auto bytesOf(State& state, ModeWord word)
{
    using Byte = std::conditional_t<std::is_const_v<State>, const std::uint8_t, std::uint8_t>;
    Byte* first = state.channelModeBytes.data();
    switch (word) {
    case ModeWord::ChannelModeLow:
        break;
    case ModeWord::ChannelModeHigh:
        first = state.channelModeBytes.data() + 2;
        break;
    case ModeWord::AiModeBytes:
        first = state.aiModeBytes.data();
        break;
    case ModeWord::AoModeBytes:
        first = state.aoModeBytes.data();
        break;
    case ModeWord::ModeRegisterCopyLow:
        first = state.modeRegisterCopy.data();
        break;
    case ModeWord::ModeRegisterCopyHigh:
        first = state.modeRegisterCopy.data() + 2;
        break;
    }
    return std::span<Byte, 2>(first, 2);
}

}  // namespace

std::span<std::uint8_t, 2> modeWordBytes(SharedState& state, ModeWord word)
{
    return bytesOf(state, word);
}

std::uint16_t modeWordValue(const SharedState& state, ModeWord word)
{
    const auto bytes = bytesOf(state, word);
    return static_cast<std::uint16_t>(bytes[0] * 256 + bytes[1]);
}
