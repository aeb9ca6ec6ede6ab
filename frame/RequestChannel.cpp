#include "RequestChannel.h"

#include "core/Codecs.h"
#include "core/ModbusFrames.h"

RequestChannel::RequestChannel(const SharedState& state, SerialLink& serial, TcpLink& tcp)
    : state_(state), serial_(serial), tcp_(tcp)
{
}

Status RequestChannel::send(Bytes& request)
{
    if (!state_.isRtu()) {
        transactionIds_.stamp(request);
        // Once the ids have come round, a reply with the write's id answers
        // the request that carries it now.
        if (stagedWriteId_ == transactionIds_.last())
            stagedWriteId_.reset();
        return tcp_.send(request);
    }
    if (const auto station = stationAsked(request))
        stationAsked_ = station;
    return serial_.write(request);
}

Status RequestChannel::sendStagedWrite(Bytes& request)
{
    const Status failure = send(request);
    if (!failure && !state_.isRtu())
        stagedWriteId_ = transactionIds_.last();
    return failure;
}

Status RequestChannel::sendRead(Bytes& request, const QString& stationText, std::uint8_t functionCode,
                                std::uint16_t start, std::uint16_t quantity)
{
    std::uint8_t station = 0;
    if (state_.isRtu()) {
        const auto parsed = stationFromText(stationText);
        if (!parsed)
            return parsed.failure();
        station = *parsed;
    }
    request = buildReadRequest(state_.isRtu() ? WireForm::Rtu : WireForm::Tcp, station, functionCode, start, quantity);
    return send(request);
}

bool RequestChannel::fromStationAsked(const RtuReply& reply) const
{
    return reply.hasHeader() && stationAsked_ && reply.station() == *stationAsked_;
}

void RequestChannel::takeTcpReplies(const std::function<void(const TcpReply&)>& take,
                                    const std::function<void(std::uint8_t exceptionCode)>& refusedLate)
{
    tcpFramer_.append(tcp_.readAll());
    // A message box shown for one reply may let further arrivals in: each
    // frame is taken out before it is handled.
    while (const auto frame = tcpFramer_.takeFrame()) {
        const TcpReply reply(*frame);
        if (!reply.hasHeader())
            continue;
        if (reply.transactionId() == transactionIds_.last())
            take(reply);
        // A gateway slower than the send interval answers a write after the
        // next read went out; its refusal must still reach the operator.
        else if (reply.transactionId() == stagedWriteId_ && reply.isException())
            refusedLate(reply.exceptionCode());
    }
}

void RequestChannel::restartTcp()
{
    transactionIds_.restart();
    tcpFramer_.clear();
    stagedWriteId_.reset();
}
