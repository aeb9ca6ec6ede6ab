#include "GenericPollEngine.h"

#include "PollWindowRules.h"

#include "core/Codecs.h"
#include "core/FrameLayout.h"
#include "core/ModbusFrames.h"
#include "core/WriteRefusals.h"

#include <algorithm>

namespace {

// A window box's text as the cycle reads it: its leading number, rounded.
Expected<std::int32_t> boxValue(const QString& text)
{
    const auto number = LeadingNumber(text);
    if (!number)
        return number.failure();
    return roundToInt32(*number);
}

// The byte count of the data a read of `length` items with `functionCode` brings.
int replyByteCount(int functionCode, int length)
{
    if (functionCode == 1 || functionCode == 2) {
        const auto bytes = BitCountToByteCount(length);
        return bytes ? *bytes : 0;
    }
    return 2 * length;
}

std::uint16_t registerAt(std::span<const std::uint8_t> data, int index)
{
    return static_cast<std::uint16_t>(data[2 * index] << 8 | data[2 * index + 1]);
}

}  // namespace

QString registerText(std::uint16_t value, ValueFormat format)
{
    switch (format) {
    case ValueFormat::Decimal:
        return QString::number(static_cast<std::int16_t>(value));
    case ValueFormat::UnsignedDecimal:
        return QString::number(value);
    case ValueFormat::Hex:
        return FormatHex4(QString::number(value, 16).toUpper());
    case ValueFormat::Float:
        break;
    }
    return {};
}

QString floatText(std::uint16_t lowRegister, std::uint16_t highRegister, QString& hexDigits)
{
    hexDigits = QStringLiteral("%1%2")
                    .arg(highRegister, 4, 16, QLatin1Char('0'))
                    .arg(lowRegister, 4, 16, QLatin1Char('0'))
                    .toUpper();
    return HexToSingleText(hexDigits);
}

GenericPollEngine::GenericPollEngine(SharedState& state, GenericPollHost& host, SerialLink& serial, TcpLink& tcp,
                                     Timer& receiveTimer, std::array<Timer*, PollWindowCount> replyTimeouts)
    : state_(state),
      host_(host),
      serial_(serial),
      receiveTimer_(receiveTimer),
      replyTimeouts_(replyTimeouts),
      channel_(state, serial, tcp)
{
}

void GenericPollEngine::onSendTick()
{
    if (const Status failure = sendNextRequest())
        host_.stopAfterSendFailure(*failure);
}

Status GenericPollEngine::sendNextRequest()
{
    // Timer jitter can bring this tick before the receive tick of the last
    // request: that reply is taken first, as the lengths it was asked with.
    if (state_.isRtu() && receiveTimer_.isRunning())
        onReceiveTick();
    const int activeWindows = host_.activeWindows();
    // Every window's length, active or not, as the replies will be matched against.
    for (int window = 1; window <= PollWindowCount; ++window) {
        const auto length = boxValue(host_.lengthText(window));
        if (!length)
            return length.failure();
        state_.windowLengths[window - 1] = ClampToRange(*length, 1, MaxWindowLength);
    }
    if (state_.isRtu()) {
        // Whatever is still waiting belongs to an earlier request.
        serial_.readAll();
        receiveTimer_.arm();
    }
    state_.pollStep = nextPollStep(state_.pollStep, activeWindows);
    state_.stepInFlight = state_.pollStep;
    functionSent_ = 0;
    byteCountAsked_.reset();

    const int step = state_.pollStep;
    if (step >= 1 && step <= PollWindowCount)
        return sendReadRequest(step);
    if (step >= StagedWriteInFlight) {
        // Its reply is not shown, and no time-out is started for it.
        const int resumeWindow = state_.stagedResumeStep + 1;
        writeWindow_ = resumeWindow <= PollWindowCount ? resumeWindow : 0;
        writeRefusalShown_ = false;
        // Over RTU its reply is matched by the function code it carries.
        if (state_.isRtu() && state_.requestFrame.size() > std::size_t{RtuFrame::Function})
            functionSent_ = state_.requestFrame[RtuFrame::Function];
        if (const Status failure = channel_.sendStagedWrite(state_.requestFrame))
            return failure;
        state_.pollStep = state_.stagedResumeStep;
    }
    // Steps past the windows but below the staged write send nothing.
    return std::nullopt;
}

Status GenericPollEngine::sendReadRequest(int window)
{
    const auto start = boxValue(host_.startText(window));
    if (!start)
        return start.failure();
    const auto address = static_cast<std::uint16_t>(ClampToRange(*start, 1, HighestWindowStart) - 1);
    const std::uint8_t functionCode = state_.windowFunctionCodes[window - 1];
    const int length = state_.windowLengths[window - 1];
    if (const Status failure = channel_.sendRead(state_.requestFrame, host_.stationText(), functionCode, address,
                                                 static_cast<std::uint16_t>(length)))
        return failure;
    functionSent_ = functionCode;
    byteCountAsked_ = replyByteCount(functionCode, length);
    replyTimeouts_[window - 1]->arm();
    return std::nullopt;
}

int GenericPollEngine::windowInFlight() const
{
    const int step = state_.stepInFlight;
    return step >= 1 && step <= PollWindowCount ? step : 0;
}

bool GenericPollEngine::answersRequestSent(const RtuReply& reply) const
{
    if (!functionSent_)
        return false;
    if (reply.isException())
        return reply.functionCode() == (functionSent_ | ExceptionBit);
    return reply.functionCode() == functionSent_ && (!byteCountAsked_ || reply.byteCount() == *byteCountAsked_);
}

void GenericPollEngine::endWait(int window)
{
    host_.setTimeoutShown(window, false);
    replyTimeouts_[window - 1]->stop();
}

void GenericPollEngine::onReceiveTick()
{
    receiveTimer_.stop();
    if (!state_.isRtu())
        return;
    // Fewer bytes stay waiting until the next send tick discards them.
    if (serial_.bytesWaiting() < RtuFrame::ReplyOverhead)
        return;
    const Bytes bytes = serial_.readAll();
    const RtuReply reply(bytes);
    // An RTU reply names no request: one from another station, or not of
    // the function and size asked (a slow slave's answer to the request
    // before), is no answer, and the window's time-out runs on.
    if (!channel_.fromStationAsked(reply) || !answersRequestSent(reply))
        return;

    // Any reply from the station asked ends the wait, before its CRC is tested.
    const int window = windowInFlight();
    if (window)
        endWait(window);
    state_.crcBytes = ModbusCrc16(bytes);
    if (!reply.crcGood()) {
        if (window)
            host_.setErrorShown(window, true);
        return;
    }
    showReply(reply);
}

void GenericPollEngine::onDataArrival()
{
    if (state_.isRtu())
        return;
    // A refusal that comes late is told, and ends no window's wait: the
    // reply that wait is for is another request's.
    channel_.takeTcpReplies([this](const TcpReply& reply) { takeTcpReply(reply); },
                            [this](std::uint8_t code) { reportWriteRefused(code); });
}

void GenericPollEngine::onTcpConnected()
{
    channel_.restartTcp();
}

void GenericPollEngine::takeTcpReply(const TcpReply& reply)
{
    if (const int window = windowInFlight()) {
        endWait(window);
        state_.windowTcpTimeoutCounts[window - 1] = 0;
    }
    showReply(reply);
}

template <class Reply>
void GenericPollEngine::showReply(const Reply& reply)
{
    if (state_.stepInFlight >= StagedWriteInFlight) {
        // The write's reply is not shown; a refusal is.
        if (reply.isException())
            reportWriteRefused(reply.exceptionCode());
        return;
    }
    const int window = windowInFlight();
    if (!window)
        return;
    // A reply cut short is never shown, so nothing reads past its end.
    if (reply.holdsAllData())
        showWindowData(window, reply.functionCode(), reply.byteCount(), reply.data());
    host_.setErrorShown(window, reply.isException());
}

void GenericPollEngine::reportWriteRefused(std::uint8_t code)
{
    if (!writeWindow_ || writeRefusalShown_)
        return;
    writeRefusalShown_ = true;
    host_.setErrorShown(writeWindow_, true);
    host_.postMessage(refusedWriteText(code));
}

void GenericPollEngine::showWindowData(int window, int functionCode, int byteCount,
                                       std::span<const std::uint8_t> data)
{
    const int length = state_.windowLengths[window - 1];
    const bool bits = functionCode == 1 || functionCode == 2;
    const bool registers = functionCode == 3 || functionCode == 4;
    const auto bitBytes = BitCountToByteCount(length);
    if (bits && bitBytes && byteCount == *bitBytes) {
        for (int point = 0; point < length; ++point)
            host_.setLamp(window, point, (data[point / 8] >> (point % 8) & 1) != 0);
    } else if (registers && byteCount == 2 * length) {
        auto& kept = registers_[window - 1];
        for (int cell = 0; cell < length; ++cell)
            kept[cell] = registerAt(data, cell);
        registersKept_[window - 1] = std::max(registersKept_[window - 1], length);
        showRegisters(window, length, host_.valueFormat());
    }
}

void GenericPollEngine::showRegistersAgain()
{
    const ValueFormat format = host_.valueFormat();
    for (int window = 1; window <= PollWindowCount; ++window)
        showRegisters(window, registersKept_[window - 1], format);
}

void GenericPollEngine::showRegisters(int window, int count, ValueFormat format)
{
    const auto& kept = registers_[window - 1];
    if (format == ValueFormat::Float) {
        // An odd count's last register is kept but not shown.
        for (int cell = 0; cell + 1 < count; cell += 2)
            host_.setValueText(window, cell, floatText(kept[cell], kept[cell + 1], state_.floatHexText));
    } else {
        for (int cell = 0; cell < count; ++cell)
            host_.setValueText(window, cell, registerText(kept[cell], format));
    }
}
