/*
 * Turns the data of an accepted reply into captions, lamps and shared state. Each decode function
 * prepares its control names and returns a closure that keeps them and its addresses by value, to
 * run later on a reply. The accessors test no bounds, so the step's start and quantity must cover
 * each address its closures read.
 */
#include "StepDecoder.h"

#include "core/Codecs.h"

unsigned ReplyData::word(unsigned address) const
{
    // Start 100 and address 102 give offset 4, so bytes 4 and 5; an address below start_ would
    // wrap to a huge offset.
    const unsigned offset = 2 * (address - start_);
    return data_[offset] * 256u + data_[offset + 1];
}

int ReplyData::signedWord(unsigned address) const
{
    const int value = static_cast<int>(word(address));
    // 32767 stays as it is, while 32768 becomes -32768.
    return value > 32767 ? value - 65536 : value;
}

bool ReplyData::bit(unsigned address) const
{
    const unsigned k = address - start_;
    // With start 0, address 10 is bit 2 of byte 1, counted from the low bit.
    return (data_[k / 8] >> (k % 8)) & 1u;
}

namespace decode {

DecodeAction signedWords(std::uint16_t firstRegister, const QString& array, int firstIndex, int count)
{
    const QStringList names = elementNames(array, firstIndex, count);
    return [=](const ReplyData& reply, ControlSink& controls, SharedState&) {
        for (int k = 0; k < count; ++k)
            controls.setCaption(names[k], QString::number(reply.signedWord(firstRegister + k)));
    };
}

DecodeAction signedWord(std::uint16_t reg, const QString& control)
{
    return [=](const ReplyData& reply, ControlSink& controls, SharedState&) {
        controls.setCaption(control, QString::number(reply.signedWord(reg)));
    };
}

DecodeAction rangeLabel(std::uint16_t reg, const QString& control)
{
    return [=](const ReplyData& reply, ControlSink& controls, SharedState&) {
        const unsigned value = reply.word(reg);
        if (value == ChannelModeCurrent)
            controls.setCaption(control, QStringLiteral("电流"));
        else if (value == ChannelModeVoltage)
            controls.setCaption(control, QStringLiteral("电压"));
    };
}

DecodeAction lamps(std::uint16_t firstBit, const QString& lampArray, int firstIndex, int count)
{
    const QStringList names = elementNames(lampArray, firstIndex, count);
    return [=](const ReplyData& reply, ControlSink& controls, SharedState&) {
        for (int k = 0; k < count; ++k)
            controls.setLamp(names[k], reply.bit(firstBit + k));
    };
}

DecodeAction relayStates(const QString& lampArray, int count)
{
    const QStringList lampNames = elementNames(lampArray, 0, count);
    const QStringList buttonNames = elementNames(QStringLiteral("jdz"), 0, count);
    // Bits are read from address 0, so the step must start at coil 0. The caption texts are looked
    // up at each reply, not when the closure is made.
    return [=](const ReplyData& reply, ControlSink& controls, SharedState& state) {
        for (int i = 0; i < count; ++i) {
            const bool on = reply.bit(i);
            controls.setLamp(lampNames[i], on);
            controls.setCaption(buttonNames[i], state.codeTexts[on ? 1 : 0]);
        }
    };
}

DecodeAction serialConfig(std::uint16_t reg, int port, const QString& label)
{
    return [=](const ReplyData& reply, ControlSink& controls, SharedState& state) {
        // Widened without sign: 0xFFFF is kept as 65535, not -1.
        const auto word = static_cast<std::int32_t>(reply.word(reg));
        // Ports count from 1; port 0 would index before the array.
        state.serialConfigWords[port - 1] = word;
        state.wordsRead.markRead(reg, reply.station());
        controls.setCaption(label, SerialConfigText(word));
    };
}

DecodeAction marksRead(std::uint16_t firstRegister, int count)
{
    // Looks at no data, so the step it is attached to must itself read these registers.
    return [=](const ReplyData& reply, ControlSink&, SharedState& state) {
        for (int k = 0; k < count; ++k)
            state.wordsRead.markRead(static_cast<std::uint16_t>(firstRegister + k), reply.station());
    };
}

}  // namespace decode
