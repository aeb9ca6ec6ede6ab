#include "PollEngine.h"

#include "core/Codecs.h"
#include "core/FrameLayout.h"
#include "core/ModbusFrames.h"

PollEngine::PollEngine(SharedState& state, PollStepTable steps, PollEngineHost& host, ControlSink& controls,
                       SerialLink& serial, TcpLink& tcp, Timer& receiveTimer, Timer& replyTimeout)
    : state_(state),
      steps_(std::move(steps)),
      host_(host),
      controls_(controls),
      serial_(serial),
      tcp_(tcp),
      receiveTimer_(receiveTimer),
      replyTimeout_(replyTimeout)
{
}

void PollEngine::onSendTick()
{
    if (const Status failure = sendNextRequest())
        host_.stopAfterSendFailure(*failure);
}

Status PollEngine::sendNextRequest()
{
    if (state_.isRtu()) {
        // Whatever is still waiting belongs to an earlier request.
        serial_.readAll();
        receiveTimer_.arm();
    }
    if (state_.pollStep == lastStep())
        state_.pollStep = 0;
    state_.pollStep += 1;
    state_.stepInFlight = state_.pollStep;
    const int step = state_.pollStep;

    if (step <= lastStep()) {
        const PollStep& row = steps_[step - 1];
        std::uint8_t station = 0;
        if (state_.isRtu()) {
            const auto parsed = stationFromText(host_.stationText());
            if (!parsed)
                return parsed.failure();
            station = *parsed;
        }
        state_.requestFrame = buildReadRequest(state_.isRtu() ? WireForm::Rtu : WireForm::Tcp, station,
                                               row.functionCode, row.start, row.quantity);
        if (const Status failure = send(state_.requestFrame))
            return failure;
        replyTimeout_.arm();
    } else if (step >= StagedWriteInFlight) {
        if (const Status failure = send(state_.requestFrame))
            return failure;
        state_.pollStep = state_.stagedResumeStep;
        replyTimeout_.arm();
    }
    // Steps past the cycle but below the staged write send nothing.
    return std::nullopt;
}

Status PollEngine::send(const Bytes& request)
{
    if (!state_.isRtu())
        return tcp_.send(request);
    if (!request.empty())
        stationAsked_ = request[RtuFrame::Station];
    return serial_.write(request);
}

const PollStep* PollEngine::stepAnswered(int functionCode, int byteCount, std::size_t replySize, int overhead) const
{
    const int step = state_.stepInFlight;
    if (step < 1 || step > lastStep())
        return nullptr;
    const PollStep& row = steps_[step - 1];
    const bool matches = row.functionCode == functionCode && row.expectedByteCount() == byteCount;
    // A reply cut short is never decoded, so no decoder reads past its end.
    const bool complete = replySize >= static_cast<std::size_t>(overhead + byteCount);
    return matches && complete ? &row : nullptr;
}

void PollEngine::decode(const PollStep& step, const Bytes& reply, int dataOffset)
{
    const std::span<const std::uint8_t> data(reply.data() + dataOffset, step.expectedByteCount());
    const ReplyData replyData(data, step.start);
    for (const DecodeAction& action : step.decode)
        action(replyData, controls_, state_);
}

void PollEngine::onReceiveTick()
{
    if (!state_.isRtu())
        return;
    receiveTimer_.stop();
    // Fewer bytes stay waiting until the next send tick discards them.
    if (serial_.bytesWaiting() < RtuFrame::ReplyOverhead)
        return;
    const Bytes reply = serial_.readAll();
    if (reply.size() < static_cast<std::size_t>(RtuFrame::ReplyOverhead))
        return;
    if (!stationAsked_ || reply[RtuFrame::Station] != *stationAsked_)
        return;

    host_.setTimeoutLabelVisible(false);
    replyTimeout_.stop();

    state_.crcBytes = ModbusCrc16(reply);
    const bool crcGood = rtuCrcMatches(reply);
    const int functionCode = reply[RtuFrame::Function];
    const bool exception = (functionCode & ExceptionBit) != 0;

    if (state_.stepInFlight >= StagedWriteInFlight) {
        // The write's reply is not decoded; a refusal is still shown.
        if (crcGood && exception)
            host_.setErrorLabelVisible(true);
        return;
    }
    if (!crcGood || exception) {
        host_.setErrorLabelVisible(true);
        return;
    }
    if (const PollStep* step = stepAnswered(functionCode, reply[RtuFrame::ByteCount], reply.size(),
                                            RtuFrame::ReplyOverhead))
        decode(*step, reply, RtuFrame::ReplyData);
}

void PollEngine::onDataArrival()
{
    if (state_.isRtu())
        return;
    // Each arrival is one whole reply; nothing carries over to the next.
    const Bytes reply = tcp_.readAll();
    // Without a byte count it is no reply at all.
    if (reply.size() <= static_cast<std::size_t>(TcpFrame::ByteCount))
        return;

    host_.setTimeoutLabelVisible(false);
    replyTimeout_.stop();
    state_.tcpTimeoutCount = 0;

    const int functionCode = reply[TcpFrame::Function];
    if (const PollStep* step = stepAnswered(functionCode, reply[TcpFrame::ByteCount], reply.size(),
                                            TcpFrame::ReplyOverhead)) {
        if (step->clearsErrorLabelOverTcp)
            host_.setErrorLabelVisible(false);
        decode(*step, reply, TcpFrame::ReplyData);
    } else if (functionCode & ExceptionBit) {
        host_.setErrorLabelVisible(true);
    }
}
