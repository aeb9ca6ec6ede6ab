// The generic screen's poll cycle over either protocol, from any window
// setup an operator can type: one to four windows of any start, length and
// function code, any display format, any station text, at every window in
// flight and at a staged write, with any bytes in any number of replies.
// Every cell it shows lies in one of the four windows and among its first
// 60; a staged write's reply shows nothing.

#include "FuzzSupport.h"

#include "tests/support/Fakes.h"

#include "modbus_screen/GenericPollEngine.h"

#include <array>

namespace {

// Answers the engine from plain fields that the fuzz target fills in, and checks each window and
// cell number the engine hands back. What is shown is dropped; only where it is shown matters.
class RecordingWindows : public GenericPollHost {
public:
    int activeWindows() const override { return windows; }
    // Windows count from 1 and the arrays from 0, so window 1 reads starts[0]. The engine must ask
    // for no window outside 1 to PollWindowCount.
    QString startText(int window) const override { return starts[window - 1]; }
    QString lengthText(int window) const override { return lengths[window - 1]; }
    QString stationText() const override { return station; }
    ValueFormat valueFormat() const override { return format; }

    void setLamp(int window, int cell, bool) override { shown(window, cell); }
    void setValueText(int window, int cell, const QString&) override { shown(window, cell); }
    void setTimeoutShown(int window, bool) override { FUZZ_CHECK(window >= 1 && window <= PollWindowCount); }
    void setErrorShown(int window, bool) override { FUZZ_CHECK(window >= 1 && window <= PollWindowCount); }
    // Messages and send failures are allowed outcomes, so neither ends the run.
    void postMessage(const QString&) override {}
    void stopAfterSendFailure(const Failure&) override {}

    int windows = 1;
    std::array<QString, PollWindowCount> starts;
    std::array<QString, PollWindowCount> lengths;
    QString station = QStringLiteral("1");
    ValueFormat format = ValueFormat::Decimal;
    // Only grows, so comparing it before and after a reply tells whether that reply showed
    // anything.
    long cellsShown = 0;

private:
    void shown(int window, int cell)
    {
        FUZZ_CHECK(window >= 1 && window <= PollWindowCount);
        FUZZ_CHECK(cell >= 0 && cell < MaxWindowLength);
        ++cellsShown;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool rtu = input.ConsumeBool();
    SharedState state;
    state.protocolIsRtu = rtu ? True16 : False16;
    RecordingWindows host;
    FakeSerialLink serial;
    FakeTcpLink tcp;
    FakeTimer receiveTimer;
    std::array<FakeTimer, PollWindowCount> timeouts;
    // The engine is declared after the state, host, links and timers it is given, so it is
    // destroyed before them.
    GenericPollEngine engine(state, host, serial, tcp, receiveTimer,
                             {&timeouts[0], &timeouts[1], &timeouts[2], &timeouts[3]});
    engine.onTcpConnected();

    host.windows = input.ConsumeIntegralInRange<int>(1, PollWindowCount);
    // All windows get texts and a function code, even those beyond host.windows. The texts may be
    // empty or no number at all.
    for (int window = 0; window < PollWindowCount; ++window) {
        host.starts[window] = numberLikeText(input, 6);
        host.lengths[window] = numberLikeText(input, 4);
        state.windowFunctionCodes[window] = input.ConsumeIntegralInRange<std::uint8_t>(1, 4);
    }
    host.station = numberLikeText(input, 3);
    // The bound is a plain number, so a format with a value above 3 would go untried until it is
    // raised.
    host.format = static_cast<ValueFormat>(input.ConsumeIntegralInRange<int>(0, 3));

    // The return type is spelled out to give a reference; a deduced one would copy the whole list
    // at each call. The link is picked at each call, so frames sent later are seen.
    const auto& sent = [&]() -> const std::vector<Bytes>& { return rtu ? serial.written : tcp.sent; };
    for (int rounds = 0; rounds < 40 && input.remaining_bytes() > 0; ++rounds) {
        // About one round in eight stages a write, whose frame may be empty.
        if (input.ConsumeIntegralInRange<int>(0, 7) == 0) {
            stageWrite(state, input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 30)),
                       input.ConsumeIntegralInRange<std::uint8_t>(0, PollWindowCount));
        }
        const std::size_t before = sent().size();
        engine.onSendTick();
        // A tick may send nothing, so this is an upper limit and not an equality.
        FUZZ_CHECK(sent().size() <= before + 1);
        // back() on an empty list is undefined, hence the empty request until something is sent.
        // After a tick that sent nothing, this is still the previous request.
        const Bytes request = sent().empty() ? Bytes{} : sent().back();

        // With no replies, the next tick comes while the last request is unanswered.
        const int replies = input.ConsumeIntegralInRange<int>(0, 3);
        for (int i = 0; i < replies; ++i) {
            const bool fixAddress = input.ConsumeBool();
            const bool fixCheck = input.ConsumeBool();
            const Bytes reply = shapedReply(input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 300)),
                                       rtu, fixAddress, fixCheck, request);
            const long cellsBefore = host.cellsShown;
            // RTU bytes are handled at the receive tick, TCP bytes as soon as their arrival is
            // reported.
            if (rtu) {
                serial.receive(reply);
                receiveTimer.arm();
                engine.onReceiveTick();
            } else {
                tcp.deliver(reply);
                engine.onDataArrival();
            }
            // The step is read after the reply has been handled, not before.
            if (state.stepInFlight >= StagedWriteInFlight)
                FUZZ_CHECK(host.cellsShown == cellsBefore);
        }
    }
    return 0;
}
