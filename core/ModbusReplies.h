#pragma once

// What a Modbus master needs between sending a request and decoding its
// reply, for every poll engine of the program: the replies read without ever
// going past their end, the station an RTU request asked, the transaction id
// of each TCP request, and TCP replies framed by their length field.

#include "Bytes.h"

#include <cstdint>
#include <optional>
#include <span>

// An RTU reply as it was read: station, function, byte count (or exception
// code), data, CRC low, CRC high. Every accessor is safe on any bytes; the
// header fields read 0 when the reply is shorter than five bytes.
class RtuReply {
public:
    explicit RtuReply(const Bytes& bytes) : bytes_(bytes) {}

    // At least station, function, byte count and CRC.
    bool hasHeader() const;
    std::uint8_t station() const;
    std::uint8_t functionCode() const;
    bool isException() const;
    std::uint8_t exceptionCode() const;
    int byteCount() const;
    bool crcGood() const;
    // Holds every data byte its byte count announces.
    bool holdsAllData() const;
    // The announced data bytes; empty unless holdsAllData().
    std::span<const std::uint8_t> data() const;

private:
    const Bytes& bytes_;
};

// The station an RTU request was sent to, which its reply must come from;
// nothing for an empty request.
std::optional<std::uint8_t> stationAsked(const Bytes& rtuRequest);

// A TCP reply, one whole frame as TcpReplyFramer hands it out: the seven-byte
// header, function, byte count (or exception code), data. Safe on any bytes;
// fields beyond the end read 0.
class TcpReply {
public:
    explicit TcpReply(const Bytes& bytes) : bytes_(bytes) {}

    // More than eight bytes: it carries a byte count or an exception code.
    bool hasHeader() const;
    std::uint16_t transactionId() const;
    std::uint8_t functionCode() const;
    bool isException() const;
    std::uint8_t exceptionCode() const;
    int byteCount() const;
    bool holdsAllData() const;
    std::span<const std::uint8_t> data() const;

private:
    const Bytes& bytes_;
};

// Transaction ids of one TCP link's requests: 1, 2, ..., 65535, then 0, 1, ...
// A reply answers the last request only when it carries the last id.
class TcpTransactionIds {
public:
    // Gives `tcpRequest` (a complete request, header first) the next id.
    void stamp(Bytes& tcpRequest);
    // The id of the last request stamped; nothing before the first.
    std::optional<std::uint16_t> last() const { return last_; }
    // A new link starts again from 1.
    void restart() { last_.reset(); }

private:
    std::optional<std::uint16_t> last_;
};

// Joins the bytes of a TCP link as they arrive and hands out one whole frame
// at a time, as long as its header's length field says: a frame split over
// two arrivals is joined, two frames in one arrival come out one by one.
// A header that no Modbus frame has (protocol id not 0, length below 2 or
// above 254) cannot be framed: everything waiting is dropped, and framing
// starts again with the next arrival.
class TcpReplyFramer {
public:
    void append(std::span<const std::uint8_t> bytes);
    // The next whole frame, or nothing while it is incomplete.
    std::optional<Bytes> takeFrame();
    // Drops a partial frame, as when the link closes.
    void clear() { pending_.clear(); }
    std::size_t pendingBytes() const { return pending_.size(); }

private:
    Bytes pending_;
};

// The step a send tick arrives at from `pollStep` in a cycle of `lastStep`
// steps: 1 after the last step, else one more, and 255 stays 255. Never 0,
// so that a step table is never read before its first row; every value above
// the last step keeps its meaning (21 and up: the staged write).
std::uint8_t nextPollStep(std::uint8_t pollStep, int lastStep);
