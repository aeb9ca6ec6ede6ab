#pragma once

#include "core/ModbusReplies.h"
#include "core/SharedState.h"
#include "platform/SerialLink.h"
#include "platform/TcpLink.h"

#include <functional>
#include <optional>

// The link side of a poll cycle, for every screen's engine: each request
// goes out through here, so that each TCP request carries its own
// transaction id and a reply is taken only when it answers the last request
// sent, from the station an RTU request asked or with a TCP request's id.
//
// The links and the state must outlive the channel.
class RequestChannel {
public:
    RequestChannel(const SharedState& state, SerialLink& serial, TcpLink& tcp);

    // Sends `request` as built, over TCP with the next transaction id.
    Status send(Bytes& request);

    // RTU: true when the reply comes from the station the last request asked,
    // whatever the station box reads by now.
    bool fromStationAsked(const RtuReply& reply) const;

    // TCP: reads what has arrived and hands `take` each whole reply that
    // answers the last request, one at a time; replies to earlier requests,
    // late, and frames without a byte count are dropped.
    void takeTcpReplies(const std::function<void(const TcpReply&)>& take);

    // A new TCP connection: ids start again at 1 and no old byte is kept.
    void restartTcp();

private:
    const SharedState& state_;
    SerialLink& serial_;
    TcpLink& tcp_;
    std::optional<std::uint8_t> stationAsked_;
    TcpTransactionIds transactionIds_;
    TcpReplyFramer tcpFramer_;
};
