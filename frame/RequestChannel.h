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
// Over TCP the one exception is a controller's refusal of the last staged
// write, which is told however late it comes.
//
// The links and the state must outlive the channel.
class RequestChannel {
public:
    RequestChannel(const SharedState& state, SerialLink& serial, TcpLink& tcp);

    // Sends the staged write `request` as built, over TCP with the next
    // transaction id, which is kept until the next staged write or connection.
    Status sendStagedWrite(Bytes& request);

    // Builds into `request` the read of `quantity` items from `start` (0-based)
    // for the link in use, over RTU to the station `stationText` names, and
    // sends it. A text that names no station builds and sends nothing.
    Status sendRead(Bytes& request, const QString& stationText, std::uint8_t functionCode, std::uint16_t start,
                    std::uint16_t quantity);

    // RTU: true when the reply comes from the station the last request asked,
    // whatever the station box reads by now.
    bool fromStationAsked(const RtuReply& reply) const;

    // TCP: reads what has arrived and hands `take` each whole reply that
    // answers the last request, one at a time. An exception reply to the
    // last staged write that comes after later requests went out is handed
    // to `refusedLate` with its exception code instead. Every other reply to
    // an earlier request, late, and frames without a byte count are dropped.
    void takeTcpReplies(const std::function<void(const TcpReply&)>& take,
                        const std::function<void(std::uint8_t exceptionCode)>& refusedLate);

    // A new TCP connection: ids start again at 1, no old byte is kept, and
    // no reply to a write of the old connection is awaited.
    void restartTcp();

private:
    // Sends `request` as built, over TCP with the next transaction id.
    Status send(Bytes& request);

    const SharedState& state_;
    SerialLink& serial_;
    TcpLink& tcp_;
    std::optional<std::uint8_t> stationAsked_;
    TcpTransactionIds transactionIds_;
    // The id of the last staged write sent on this connection.
    std::optional<std::uint16_t> stagedWriteId_;
    TcpReplyFramer tcpFramer_;
};
