#pragma once

// A poll engine on one model's cycle for the fuzz targets: fake links and
// timers, the screen's controls and labels recorded by name.

#include "FuzzSupport.h"

#include "tests/support/Fakes.h"

#include "core/FrameLayout.h"
#include "core/ModbusFrames.h"
#include "devices/Models.h"
#include "frame/CommonRegisterMap.h"
#include "frame/PollEngine.h"

#include <map>

class RecordingControls : public ControlSink {
public:
    void setCaption(const QString& control, const QString& text) override
    {
        captions[control] = text;
        ++writes;
    }
    QString caption(const QString& control) const override
    {
        const auto found = captions.find(control);
        return found == captions.end() ? QString() : found->second;
    }
    void setLamp(const QString& control, bool on) override
    {
        lamps[control] = on;
        ++writes;
    }
    bool lampLit(const QString& control) const override
    {
        const auto found = lamps.find(control);
        return found != lamps.end() && found->second;
    }

    std::map<QString, QString> captions;
    std::map<QString, bool> lamps;
    long writes = 0;  // every value a decoder wrote
};

class RecordingHost : public PollEngineHost {
public:
    QString stationText() const override { return station; }
    void setTimeoutLabelVisible(bool visible) override { timeoutLabel = visible; }
    void setErrorLabelVisible(bool visible) override { errorLabel = visible; }
    void postMessage(const QString&) override { ++messages; }
    void stopAfterSendFailure(const Failure&) override { ++sendFailures; }

    QString station = QStringLiteral("1");
    bool timeoutLabel = false;
    bool errorLabel = false;
    int messages = 0;
    int sendFailures = 0;
};

// Over TCP a request goes out with its own transaction id in bytes 0 and 1.
inline bool sameRequest(const Bytes& sent, Bytes expected, bool tcp)
{
    if (tcp && sent.size() >= 2 && expected.size() >= 2) {
        expected[0] = sent[0];
        expected[1] = sent[1];
    }
    return sent == expected;
}

struct EngineRig {
    EngineRig(bool rtu, ReplyRules rules, const ModelDescriptor& model)
        : steps(pollStepTableFor(model, rtu)),
          engine(state, steps, rules, host, controls, serial, tcp, receiveTimer, replyTimeout)
    {
        state.protocolIsRtu = rtu ? True16 : False16;
        state.codeTexts[0] = QStringLiteral("置1");
        state.codeTexts[1] = QStringLiteral("置0");
        if (!rtu)
            engine.onTcpConnected();
    }

    std::size_t requestCount() const { return state.isRtu() ? serial.written.size() : tcp.sent.size(); }
    Bytes lastRequest() const
    {
        const auto& all = state.isRtu() ? serial.written : tcp.sent;
        return all.empty() ? Bytes{} : all.back();
    }

    // One send tick: never more than one request, and what goes out is the
    // read of the step now in flight or, at a staged write, the staged frame.
    void sendTick()
    {
        const std::size_t before = requestCount();
        const int failuresBefore = host.sendFailures;
        const Bytes staged = state.requestFrame;
        engine.onSendTick();
        const std::size_t sent = requestCount() - before;
        FUZZ_CHECK(sent <= 1);
        if (sent == 0 || host.sendFailures != failuresBefore)
            return;
        const int step = state.stepInFlight;
        const bool tcp = !state.isRtu();
        if (step >= StagedWriteInFlight) {
            FUZZ_CHECK(sameRequest(lastRequest(), staged, tcp));
            return;
        }
        FUZZ_CHECK(step >= 1 && step <= static_cast<int>(steps.size()));
        const PollStep& row = steps[step - 1];
        const WireForm form = state.isRtu() ? WireForm::Rtu : WireForm::Tcp;
        const std::uint8_t station = state.isRtu() ? lastRequest()[RtuFrame::Station] : 0;
        FUZZ_CHECK(sameRequest(lastRequest(), buildReadRequest(form, station, row.functionCode, row.start, row.quantity),
                               tcp));
    }

    // Exactly these bytes arrive, and the engine takes them as its link
    // hands them over. A staged write's reply is never decoded.
    void reply(const Bytes& bytes)
    {
        const long writesBefore = controls.writes;
        if (state.isRtu()) {
            serial.receive(bytes);
            receiveTimer.arm();
            engine.onReceiveTick();
        } else {
            tcp.deliver(bytes);
            engine.onDataArrival();
        }
        if (state.stepInFlight >= StagedWriteInFlight || state.stepInFlight == 0)
            FUZZ_CHECK(controls.writes == writesBefore);
    }

    SharedState state;
    const PollStepTable steps;
    RecordingHost host;
    RecordingControls controls;
    FakeSerialLink serial;
    FakeTcpLink tcp;
    FakeTimer receiveTimer;
    FakeTimer replyTimeout;
    PollEngine engine;
};

// Any model with a screen, chosen by the input.
inline const ModelDescriptor& anyModel(FuzzedDataProvider& input)
{
    const auto& models = allModels();
    return *models[input.ConsumeIntegralInRange<std::size_t>(0, models.size() - 1)];
}
