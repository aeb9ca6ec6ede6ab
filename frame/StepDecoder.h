#pragma once

#include "ControlSink.h"

#include "core/SharedState.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The data of an accepted reply: the bytes after the byte count, as many as
// it announced, the first address the step read, and the station the request
// it answers was addressed to (the station byte over RTU, the unit identifier
// over TCP).
class ReplyData {
public:
    ReplyData(std::span<const std::uint8_t> data, std::uint16_t start, std::uint8_t station)
        : data_(data), start_(start), station_(station)
    {
    }

    // Register `address` of the block, high byte first.
    unsigned word(unsigned address) const;
    // The same as a signed 16-bit value: 0xFFFF is -1.
    int signedWord(unsigned address) const;
    // Coil or input `address` of the block: bit (k mod 8) of data byte k / 8.
    bool bit(unsigned address) const;
    std::uint8_t station() const { return station_; }

private:
    std::span<const std::uint8_t> data_;
    std::uint16_t start_;
    std::uint8_t station_;
};

// One thing a step's decoder does with a reply. Every action reads only what
// the step's table row guarantees is there.
using DecodeAction = std::function<void(const ReplyData&, ControlSink&, SharedState&)>;

// Decoders by kind. Register and coil addresses are those of the controller.
namespace decode {

// Registers first .. first+count-1 as signed decimals into array(firstIndex) ...
DecodeAction signedWords(std::uint16_t firstRegister, const QString& array, int firstIndex, int count);
DecodeAction signedWord(std::uint16_t reg, const QString& control);
// 0 shows "电流", 1 "电压"; any other value leaves the label as it is.
DecodeAction rangeLabel(std::uint16_t reg, const QString& control);
// Bits as lamps lampArray(firstIndex) ...
DecodeAction lamps(std::uint16_t firstBit, const QString& lampArray, int firstIndex, int count);
// Coils 0 .. count-1: lamp lampArray(i) and relay button jdz(i) captioned codeTexts(bit).
DecodeAction relayStates(const QString& lampArray, int count);
// Port n's configuration word into serialConfigWords(n-1) and its label;
// the word counts as read from the reply's station on this link (ReadRecord).
DecodeAction serialConfig(std::uint16_t reg, int port, const QString& label);
// Registers first .. first+count-1 count as read from the reply's station on
// this link, for the editors that rewrite those words whole (ReadRecord,
// ReadBeforeWrite.h).
DecodeAction marksRead(std::uint16_t firstRegister, int count = 1);

}  // namespace decode
