#pragma once

#include "ControlSink.h"
#include "PollStepTable.h"
#include "ReplyRules.h"
#include "RequestChannel.h"

#include "core/ModbusReplies.h"

#include "core/SharedState.h"
#include "platform/SerialLink.h"
#include "platform/TcpLink.h"
#include "platform/Timer.h"

#include <QString>

#include <optional>

// What the engine needs of the screen it runs in.
class PollEngineHost {
public:
    virtual ~PollEngineHost() = default;

    virtual QString stationText() const = 0;       // the station box
    virtual void setTimeoutLabelVisible(bool) = 0;  // "数据接收超时"
    virtual void setErrorLabelVisible(bool) = 0;    // exception reply or bad CRC
    // A message for the operator, shown once the engine's handler has
    // returned: its box blocks while polling goes on.
    virtual void postMessage(const QString& text) = 0;
    // A send failed: stop polling, close the link, then tell the operator.
    virtual void stopAfterSendFailure(const Failure& failure) = 0;
};

// Keeps a device screen live: one request per send tick, either the next step
// of the poll cycle or the staged write waiting in requestFrame, and each
// reply checked and handed to the decoder of the step it answers. It knows
// no widget: the screen calls its three handlers from its timers and link,
// and it writes values only through the step decoders.
//
// Over TCP each request carries its own transaction id and only a reply
// with the last one is taken; replies are framed by their length field.
// A controller that refuses a staged write is reported once per write, over
// TCP also when the refusal comes after later requests went out.
//
// The links, timers, host and controls must outlive the engine.
class PollEngine {
public:
    PollEngine(SharedState& state, PollStepTable steps, ReplyRules rules, PollEngineHost& host,
               ControlSink& controls, SerialLink& serial, TcpLink& tcp, Timer& receiveTimer, Timer& replyTimeout);

    void onSendTick();     // Timerfs
    void onReceiveTick();  // Timerjs, RTU only
    void onDataArrival();  // Winsock1 data arrival, TCP only
    // A new TCP connection: ids start again at 1 and no old byte is kept.
    void onTcpConnected();

    int lastStep() const { return static_cast<int>(steps_.size()); }

private:
    Status sendNextRequest();
    void takeTcpReply(const TcpReply& reply);
    const PollStep* stepAnswered(int functionCode, int byteCount, bool holdsAllData) const;
    // `station`: whom the request answered was addressed to (ReplyData).
    void decode(const PollStep& step, std::span<const std::uint8_t> data, std::uint8_t station);
    void reportWriteRefused(std::uint8_t code);

    SharedState& state_;
    const PollStepTable steps_;
    const ReplyRules rules_;
    PollEngineHost& host_;
    ControlSink& controls_;
    SerialLink& serial_;
    Timer& receiveTimer_;
    Timer& replyTimeout_;
    RequestChannel channel_;
    // The staged write in flight has been reported refused.
    bool writeRefusalShown_ = false;
};
