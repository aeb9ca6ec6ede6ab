#include "GenericPollEngine.h"

#include "core/Codecs.h"
#include "core/FrameLayout.h"
#include "core/ModbusFrames.h"

namespace {

constexpr std::int32_t HighestStart = 65000;

// A window box's text as the cycle reads it: its leading number, rounded.
Expected<std::int32_t> boxValue(const QString& text)
{
    const auto number = LeadingNumber(text);
    if (!number)
        return number.failure();
    return roundToInt32(*number);
}

std::uint16_t registerAt(const Bytes& reply, int dataOffset, int index)
{
    return static_cast<std::uint16_t>(reply[dataOffset + 2 * index] << 8 | reply[dataOffset + 2 * index + 1]);
}

QString refusedWriteText(std::uint8_t exceptionCode)
{
    return QStringLiteral("写入被拒绝，异常码: %1").arg(exceptionCode, 2, 16, QLatin1Char('0')).toUpper();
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
      tcp_(tcp),
      receiveTimer_(receiveTimer),
      replyTimeouts_(replyTimeouts)
{
}

void GenericPollEngine::onSendTick()
{
    if (const Status failure = sendNextRequest())
        host_.stopAfterSendFailure(*failure);
}

Status GenericPollEngine::sendNextRequest()
{
    const int activeWindows = host_.activeWindows();
    // Every window's length, active or not, as the replies will be matched against.
    for (int window = 1; window <= PollWindowCount; ++window) {
        const auto length = boxValue(host_.lengthText(window));
        if (!length)
            return length.failure();
        state_.windowLengths[window - 1] = ClampToRange(*length, 1, MaxWindowLength);
    }
    if (state_.isRtu()) {
        // Timer jitter can bring this tick before the receive tick of the
        // last request: that reply is taken first, not thrown away.
        if (receiveTimer_.isRunning())
            onReceiveTick();
        // Whatever is still waiting belongs to an earlier request.
        serial_.readAll();
        receiveTimer_.arm();
    }
    if (state_.pollStep == activeWindows)
        state_.pollStep = 0;
    state_.pollStep += 1;
    state_.stepInFlight = state_.pollStep;

    const int step = state_.pollStep;
    if (step >= 1 && step <= PollWindowCount)
        return sendReadRequest(step);
    if (step >= StagedWriteInFlight) {
        // Its reply is not shown, and no time-out is started for it.
        const int resumeWindow = state_.stagedResumeStep + 1;
        writeWindow_ = resumeWindow <= PollWindowCount ? resumeWindow : 0;
        if (const Status failure = send(state_.requestFrame))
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
    std::uint8_t station = 0;
    if (state_.isRtu()) {
        const auto parsed = stationFromText(host_.stationText());
        if (!parsed)
            return parsed.failure();
        station = *parsed;
    }
    const auto address = static_cast<std::uint16_t>(ClampToRange(*start, 1, HighestStart) - 1);
    state_.requestFrame = buildReadRequest(state_.isRtu() ? WireForm::Rtu : WireForm::Tcp, station,
                                           state_.windowFunctionCodes[window - 1], address,
                                           static_cast<std::uint16_t>(state_.windowLengths[window - 1]));
    if (const Status failure = send(state_.requestFrame))
        return failure;
    replyTimeouts_[window - 1]->arm();
    return std::nullopt;
}

Status GenericPollEngine::send(const Bytes& request)
{
    if (!state_.isRtu())
        return tcp_.send(request);
    if (!request.empty())
        stationAsked_ = request[RtuFrame::Station];
    return serial_.write(request);
}

int GenericPollEngine::windowInFlight() const
{
    const int step = state_.stepInFlight;
    return step >= 1 && step <= PollWindowCount ? step : 0;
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
    const Bytes reply = serial_.readAll();
    if (reply.size() < static_cast<std::size_t>(RtuFrame::ReplyOverhead))
        return;
    if (!stationAsked_ || reply[RtuFrame::Station] != *stationAsked_)
        return;

    // Any reply from the station asked ends the wait, before its CRC is tested.
    const int window = windowInFlight();
    if (window)
        endWait(window);
    state_.crcBytes = ModbusCrc16(reply);
    if (!rtuCrcMatches(reply)) {
        if (window)
            host_.setErrorShown(window, true);
        return;
    }
    takeReply(reply, RtuFrame::Function);
}

void GenericPollEngine::onDataArrival()
{
    if (state_.isRtu())
        return;
    // Each arrival is one whole reply; nothing carries over to the next.
    const Bytes reply = tcp_.readAll();
    // Without a byte count it is no reply at all.
    if (reply.size() <= static_cast<std::size_t>(TcpFrame::ByteCount))
        return;
    if (const int window = windowInFlight()) {
        endWait(window);
        state_.windowTcpTimeoutCounts[window - 1] = 0;
    }
    takeReply(reply, TcpFrame::Function);
}

void GenericPollEngine::takeReply(const Bytes& reply, int functionOffset)
{
    const bool exception = (reply[functionOffset] & ExceptionBit) != 0;
    if (state_.stepInFlight >= StagedWriteInFlight) {
        // The write's reply is not shown; a refusal is, in the window it came from.
        if (exception && writeWindow_) {
            host_.setErrorShown(writeWindow_, true);
            host_.showMessage(refusedWriteText(reply[functionOffset + 1]));
        }
        return;
    }
    const int window = windowInFlight();
    if (!window)
        return;
    showWindowData(window, reply, functionOffset);
    host_.setErrorShown(window, exception);
}

void GenericPollEngine::showWindowData(int window, const Bytes& reply, int functionOffset)
{
    const int functionCode = reply[functionOffset];
    const int byteCount = reply[functionOffset + 1];
    const int dataOffset = functionOffset + 2;
    const int overhead = state_.isRtu() ? RtuFrame::ReplyOverhead : TcpFrame::ReplyOverhead;
    const int length = state_.windowLengths[window - 1];
    // A reply cut short is never shown, so nothing reads past its end.
    if (reply.size() < static_cast<std::size_t>(overhead + byteCount))
        return;

    const bool bits = functionCode == 1 || functionCode == 2;
    const bool registers = functionCode == 3 || functionCode == 4;
    if (bits && byteCount == *BitCountToByteCount(length)) {
        for (int point = 0; point < length; ++point)
            host_.setLamp(window, point, (reply[dataOffset + point / 8] >> (point % 8) & 1) != 0);
    } else if (registers && byteCount == 2 * length) {
        const ValueFormat format = host_.valueFormat();
        if (format == ValueFormat::Float) {
            // An odd length's last register is read but not shown.
            for (int cell = 0; cell + 1 < length; cell += 2) {
                const QString text = floatText(registerAt(reply, dataOffset, cell),
                                               registerAt(reply, dataOffset, cell + 1), state_.floatHexText);
                host_.setValueText(window, cell, text);
            }
        } else {
            for (int cell = 0; cell < length; ++cell)
                host_.setValueText(window, cell, registerText(registerAt(reply, dataOffset, cell), format));
        }
    }
}
