#include "ModbusReplies.h"

#include "FrameLayout.h"
#include "ModbusFrames.h"

#include <algorithm>

namespace {

// The longest frame Modbus allows: 253 bytes of function and data, plus the unit.
constexpr int MaxTcpLength = 254;
// Unit and function at least.
constexpr int MinTcpLength = 2;

std::uint8_t byteAt(const Bytes& bytes, int offset)
{
    return offset < static_cast<int>(bytes.size()) ? bytes[offset] : 0;
}

std::uint16_t wordAt(std::span<const std::uint8_t> bytes, int offset)
{
    return static_cast<std::uint16_t>(bytes[offset] << 8 | bytes[offset + 1]);
}

}  // namespace

bool RtuReply::hasHeader() const
{
    return bytes_.size() >= static_cast<std::size_t>(RtuFrame::ReplyOverhead);
}

std::uint8_t RtuReply::station() const { return byteAt(bytes_, RtuFrame::Station); }
std::uint8_t RtuReply::functionCode() const { return byteAt(bytes_, RtuFrame::Function); }
bool RtuReply::isException() const { return (functionCode() & ExceptionBit) != 0; }
std::uint8_t RtuReply::exceptionCode() const { return byteAt(bytes_, RtuFrame::ByteCount); }
int RtuReply::byteCount() const { return byteAt(bytes_, RtuFrame::ByteCount); }
bool RtuReply::crcGood() const { return hasHeader() && rtuCrcMatches(bytes_); }

bool RtuReply::holdsAllData() const
{
    return hasHeader() && bytes_.size() >= static_cast<std::size_t>(RtuFrame::ReplyOverhead + byteCount());
}

std::span<const std::uint8_t> RtuReply::data() const
{
    if (!holdsAllData())
        return {};
    return {bytes_.data() + RtuFrame::ReplyData, static_cast<std::size_t>(byteCount())};
}

std::optional<std::uint8_t> stationAsked(const Bytes& rtuRequest)
{
    if (rtuRequest.empty())
        return std::nullopt;
    return rtuRequest[RtuFrame::Station];
}

bool TcpReply::hasHeader() const
{
    return bytes_.size() > static_cast<std::size_t>(TcpFrame::ByteCount);
}

std::uint16_t TcpReply::transactionId() const
{
    return static_cast<std::uint16_t>(byteAt(bytes_, TcpFrame::TransactionId) << 8
                                      | byteAt(bytes_, TcpFrame::TransactionId + 1));
}

std::uint8_t TcpReply::functionCode() const { return byteAt(bytes_, TcpFrame::Function); }
bool TcpReply::isException() const { return (functionCode() & ExceptionBit) != 0; }
std::uint8_t TcpReply::exceptionCode() const { return byteAt(bytes_, TcpFrame::ByteCount); }
int TcpReply::byteCount() const { return byteAt(bytes_, TcpFrame::ByteCount); }

bool TcpReply::holdsAllData() const
{
    return hasHeader() && bytes_.size() >= static_cast<std::size_t>(TcpFrame::ReplyOverhead + byteCount());
}

std::span<const std::uint8_t> TcpReply::data() const
{
    if (!holdsAllData())
        return {};
    return {bytes_.data() + TcpFrame::ReplyData, static_cast<std::size_t>(byteCount())};
}

void TcpTransactionIds::stamp(Bytes& tcpRequest)
{
    // Past 65535 the 16-bit field wraps to 0.
    const std::uint16_t id = last_ ? static_cast<std::uint16_t>(*last_ + 1) : 1;
    last_ = id;
    if (tcpRequest.size() >= static_cast<std::size_t>(TcpFrame::HeaderLength)) {
        tcpRequest[TcpFrame::TransactionId] = static_cast<std::uint8_t>(id >> 8);
        tcpRequest[TcpFrame::TransactionId + 1] = static_cast<std::uint8_t>(id & 0xFF);
    }
}

void TcpReplyFramer::append(std::span<const std::uint8_t> bytes)
{
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

std::optional<Bytes> TcpReplyFramer::takeFrame()
{
    // The length field counts the bytes after it: unit, function and data.
    if (pending_.size() < static_cast<std::size_t>(TcpFrame::Unit))
        return std::nullopt;
    const int protocol = wordAt(pending_, TcpFrame::ProtocolId);
    const int length = wordAt(pending_, TcpFrame::Length);
    if (protocol != 0 || length < MinTcpLength || length > MaxTcpLength) {
        pending_.clear();
        return std::nullopt;
    }
    const std::size_t frameSize = TcpFrame::Unit + static_cast<std::size_t>(length);
    if (pending_.size() < frameSize)
        return std::nullopt;
    Bytes frame(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(frameSize));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(frameSize));
    return frame;
}

std::uint8_t nextPollStep(std::uint8_t pollStep, int lastStep)
{
    if (pollStep == lastStep)
        return 1;
    // Counted in int: a byte would wrap 255 to 0.
    return static_cast<std::uint8_t>(std::min(pollStep + 1, 255));
}
