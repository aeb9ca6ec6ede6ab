#pragma once

#include "core/ModbusReplies.h"
#include "frame/RequestChannel.h"
#include "core/SharedState.h"
#include "platform/SerialLink.h"
#include "platform/TcpLink.h"
#include "platform/Timer.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

inline constexpr int PollWindowCount = 4;

// How register values are shown, one choice for all windows.
enum class ValueFormat {
    Decimal,          // "十进制": signed, -32768 .. 32767
    UnsignedDecimal,  // "无符号十进制": 0 .. 65535
    Hex,              // "十六进制": "00FFH"
    Float,            // "单精度浮点数": one float per register pair
};

// A register's text in an integer format.
QString registerText(std::uint16_t value, ValueFormat format);

// The float a register pair holds: the first register its lower 16 bits, the
// second its upper 16 bits, each high byte first. Also leaves the pair's eight
// hex digits, most significant first, in `hexDigits`.
QString floatText(std::uint16_t lowRegister, std::uint16_t highRegister, QString& hexDigits);

// What the poll cycle needs of the generic screen. Windows count from 1.
class GenericPollHost {
public:
    virtual ~GenericPollHost() = default;

    virtual int activeWindows() const = 0;  // windows 1 .. n are polled, n from 1 to 4
    virtual QString startText(int window) const = 0;
    virtual QString lengthText(int window) const = 0;
    virtual QString stationText() const = 0;
    virtual ValueFormat valueFormat() const = 0;

    virtual void setLamp(int window, int cell, bool on) = 0;
    virtual void setValueText(int window, int cell, const QString& text) = 0;
    virtual void setTimeoutShown(int window, bool shown) = 0;  // "数据接收超时"
    virtual void setErrorShown(int window, bool shown) = 0;    // exception reply or bad CRC
    // A message for the operator, shown once the engine's handler has
    // returned: its box blocks while polling goes on.
    virtual void postMessage(const QString& text) = 0;
    // A request could not go out: stop polling, close the link, then tell the operator.
    virtual void stopAfterSendFailure(const Failure& failure) = 0;
};

// The generic screen's poll cycle: one request per send tick, the read of
// the next active window (step n reads window n) or the write a dialog
// staged; each reply checked and shown in the window whose request it
// answers, in the format chosen when it arrives. It knows no widget.
//
// Over TCP each request carries its own transaction id and only a reply
// with the last one is taken; replies are framed by their length field.
// Over RTU only a reply of the function and byte count asked (or an
// exception to that function) answers a request: a late reply to an earlier
// request counts as none, and the wait goes on. A slave that refuses a
// staged write is reported once per write, in the window the write came
// from; over TCP also when the refusal comes after later requests went out.
//
// Window n's reply time-out is replyTimeouts[n - 1]. The links, timers, host
// and state must outlive the engine.
class GenericPollEngine {
public:
    GenericPollEngine(SharedState& state, GenericPollHost& host, SerialLink& serial, TcpLink& tcp,
                      Timer& receiveTimer, std::array<Timer*, PollWindowCount> replyTimeouts);

    void onSendTick();     // Timerfs
    void onReceiveTick();  // Timerjs, RTU only
    void onDataArrival();  // Winsock1 data arrival, TCP only
    // A new TCP connection: ids start again at 1 and no old byte is kept.
    void onTcpConnected();
    // The display format changed: every window shows the registers it last
    // received again, in the format chosen now, without waiting for a reply.
    void showRegistersAgain();

private:
    Status sendNextRequest();
    Status sendReadRequest(int window);
    void takeTcpReply(const TcpReply& reply);
    // 1 to 4 while a window's read is in flight, else 0.
    int windowInFlight() const;
    // RTU: the reply carries what the last request asked for.
    bool answersRequestSent(const RtuReply& reply) const;
    void endWait(int window);
    // After the wait has ended: the reply shown in its window, or a refused write told.
    template <class Reply> void showReply(const Reply& reply);
    // The slave refused the staged write: told once, in the window it came from.
    void reportWriteRefused(std::uint8_t code);
    void showWindowData(int window, int functionCode, int byteCount, std::span<const std::uint8_t> data);
    // The value labels of a window's first `count` cells, from the registers kept.
    void showRegisters(int window, int count, ValueFormat format);

    SharedState& state_;
    GenericPollHost& host_;
    SerialLink& serial_;
    Timer& receiveTimer_;
    const std::array<Timer*, PollWindowCount> replyTimeouts_;
    RequestChannel channel_;
    // RTU: the function code of the last request sent (0 when none went out)
    // and, for a window's read, the byte count its reply carries.
    std::uint8_t functionSent_ = 0;
    std::optional<int> byteCountAsked_;
    // The window a staged write in flight came from, so that a refusal shows there.
    int writeWindow_ = 0;
    // The staged write in flight has been reported refused.
    bool writeRefusalShown_ = false;
    // Each window's registers as last received, cell by cell, so that a value
    // label always shows its register in the format selected; the first
    // registersKept_[n - 1] cells of window n hold one (replies fill a window
    // from its first cell).
    std::array<std::array<std::uint16_t, MaxWindowLength>, PollWindowCount> registers_{};
    std::array<int, PollWindowCount> registersKept_{};
};
