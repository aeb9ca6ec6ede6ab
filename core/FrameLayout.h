#pragma once

// Byte offsets of the Modbus frames the program builds and reads.
//
// RTU:  station | function | data ...            | CRC low | CRC high
// TCP:  transaction(2) | protocol(2) | length(2) | unit | function | data ...
//
// A read reply's data starts with its byte count; an exception reply has the
// function code with bit 7 set and the exception code where the count would be.
namespace RtuFrame {
inline constexpr int Station = 0;
inline constexpr int Function = 1;
inline constexpr int RequestData = 2;
inline constexpr int ByteCount = 2;       // reply
inline constexpr int ReplyData = 3;       // reply
inline constexpr int CrcLength = 2;
inline constexpr int ReplyOverhead = 5;   // station, function, byte count, CRC
}  // namespace RtuFrame

namespace TcpFrame {
inline constexpr int TransactionId = 0;
inline constexpr int ProtocolId = 2;
inline constexpr int Length = 4;          // bytes after this field
inline constexpr int Unit = 6;
inline constexpr int HeaderLength = 7;    // the MBAP header
inline constexpr int Function = 7;
inline constexpr int RequestData = 8;
inline constexpr int ByteCount = 8;       // reply
inline constexpr int ReplyData = 9;       // reply
inline constexpr int ReplyOverhead = 9;   // header, function, byte count
}  // namespace TcpFrame

inline constexpr int ExceptionBit = 0x80;
