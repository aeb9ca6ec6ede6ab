#include "RequestChannel.h"

RequestChannel::RequestChannel(const SharedState& state, SerialLink& serial, TcpLink& tcp)
    : state_(state), serial_(serial), tcp_(tcp)
{
}

Status RequestChannel::send(Bytes& request)
{
    if (!state_.isRtu()) {
        transactionIds_.stamp(request);
        return tcp_.send(request);
    }
    if (const auto station = stationAsked(request))
        stationAsked_ = station;
    return serial_.write(request);
}

bool RequestChannel::fromStationAsked(const RtuReply& reply) const
{
    return reply.hasHeader() && stationAsked_ && reply.station() == *stationAsked_;
}

void RequestChannel::takeTcpReplies(const std::function<void(const TcpReply&)>& take)
{
    tcpFramer_.append(tcp_.readAll());
    // A message box shown for one reply may let further arrivals in: each
    // frame is taken out before it is handled.
    while (const auto frame = tcpFramer_.takeFrame()) {
        const TcpReply reply(*frame);
        if (reply.hasHeader() && reply.transactionId() == transactionIds_.last())
            take(reply);
    }
}

void RequestChannel::restartTcp()
{
    transactionIds_.restart();
    tcpFramer_.clear();
}
