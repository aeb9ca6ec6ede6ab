#include "PollEngine.h"

#include "core/FrameLayout.h"
#include "core/ModbusFrames.h"
#include "core/WriteRefusals.h"

PollEngine::PollEngine(SharedState& state, PollStepTable steps, ReplyRules rules, PollEngineHost& host,
                       ControlSink& controls, SerialLink& serial, TcpLink& tcp, Timer& receiveTimer,
                       Timer& replyTimeout)
    : state_(state),
      steps_(std::move(steps)),
      rules_(rules),
      host_(host),
      controls_(controls),
      serial_(serial),
      receiveTimer_(receiveTimer),
      replyTimeout_(replyTimeout),
      channel_(state, serial, tcp)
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
        // Timer jitter can bring this tick before the receive tick armed
        // 10 ms ahead of it: the reply waiting is taken first, not discarded.
        if (receiveTimer_.isRunning())
            onReceiveTick();
        // Whatever is still waiting belongs to an earlier request.
        serial_.readAll();
        receiveTimer_.arm();
    }
    state_.pollStep = nextPollStep(state_.pollStep, lastStep());
    state_.stepInFlight = state_.pollStep;
    const int step = state_.pollStep;

    if (step <= lastStep()) {
        const PollStep& row = steps_[step - 1];
        if (const Status failure = channel_.sendRead(state_.requestFrame, host_.stationText(), row.functionCode,
                                                     row.start, row.quantity))
            return failure;
        replyTimeout_.arm();
    } else if (step >= StagedWriteInFlight) {
        writeRefusalShown_ = false;
        if (const Status failure = channel_.sendStagedWrite(state_.requestFrame))
            return failure;
        state_.pollStep = state_.stagedResumeStep;
        replyTimeout_.arm();
    }
    // Steps past the cycle but below the staged write send nothing.
    return std::nullopt;
}

const PollStep* PollEngine::stepAnswered(int functionCode, int byteCount, bool holdsAllData) const
{
    const int step = state_.stepInFlight;
    if (step < 1 || step > lastStep())
        return nullptr;
    const PollStep& row = steps_[step - 1];
    const bool matches = row.functionCode == functionCode && row.expectedByteCount() == byteCount;
    // A reply cut short is never decoded, so no decoder reads past its end.
    return matches && holdsAllData ? &row : nullptr;
}

void PollEngine::decode(const PollStep& step, std::span<const std::uint8_t> data, std::uint8_t station)
{
    const ReplyData replyData(data, step.start, station);
    for (const DecodeAction& action : step.decode)
        action(replyData, controls_, state_);
}

void PollEngine::reportWriteRefused(std::uint8_t code)
{
    if (writeRefusalShown_)
        return;
    host_.setErrorLabelVisible(true);
    writeRefusalShown_ = true;
    host_.postMessage(refusedWriteText(code));
}

void PollEngine::onReceiveTick()
{
    if (!state_.isRtu())
        return;
    receiveTimer_.stop();
    // Fewer bytes stay waiting until the next send tick discards them.
    if (serial_.bytesWaiting() < RtuFrame::ReplyOverhead)
        return;
    if (rules_.rtuLengthTestStopsTimeout)
        replyTimeout_.stop();
    const Bytes bytes = serial_.readAll();
    const RtuReply reply(bytes);
    if (!channel_.fromStationAsked(reply))
        return;

    host_.setTimeoutLabelVisible(false);
    replyTimeout_.stop();

    state_.crcBytes = ModbusCrc16(bytes);
    const bool crcGood = reply.crcGood();

    if (state_.stepInFlight >= StagedWriteInFlight) {
        // The write's reply is not decoded; a refusal is shown and told.
        if (crcGood && reply.isException())
            reportWriteRefused(reply.exceptionCode());
        return;
    }
    if (!crcGood || reply.isException()) {
        host_.setErrorLabelVisible(true);
        return;
    }
    if (rules_.rtuGoodReplyHidesErrorLabel)
        host_.setErrorLabelVisible(false);
    // The station is the one the request asked (fromStationAsked).
    if (const PollStep* step = stepAnswered(reply.functionCode(), reply.byteCount(), reply.holdsAllData()))
        decode(*step, reply.data(), reply.station());
}

void PollEngine::onDataArrival()
{
    if (state_.isRtu())
        return;
    // A refusal that comes late is told, and ends no wait: the reply the
    // time-out waits for is another request's.
    channel_.takeTcpReplies([this](const TcpReply& reply) { takeTcpReply(reply); },
                            [this](std::uint8_t code) { reportWriteRefused(code); });
}

void PollEngine::onTcpConnected()
{
    channel_.restartTcp();
}

void PollEngine::takeTcpReply(const TcpReply& reply)
{
    host_.setTimeoutLabelVisible(false);
    replyTimeout_.stop();
    state_.tcpTimeoutCount = 0;

    if (state_.stepInFlight >= StagedWriteInFlight) {
        if (reply.isException())
            reportWriteRefused(reply.exceptionCode());
        return;
    }
    if (const PollStep* step = stepAnswered(reply.functionCode(), reply.byteCount(), reply.holdsAllData())) {
        if (step->clearsErrorLabelOverTcp)
            host_.setErrorLabelVisible(false);
        // Every read request over TCP goes to the one unit.
        decode(*step, reply.data(), SingleRequestUnit);
    } else if (reply.isException()) {
        host_.setErrorLabelVisible(true);
    }
}
