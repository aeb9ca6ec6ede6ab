// The engine started from any shared state a screen or dialog could leave,
// or none could: any step, staged frame and resume step, either protocol,
// any station text, then any sequence of ticks, replies, writes and send
// failures.

#include "EngineRig.h"

namespace {

// Count has to stay last, since it bounds the draw in the loop; a new operation goes before it and
// needs its own case.
enum Operation : std::uint8_t { SendTick, Reply, StageWrite, SetStation, FailNextSend, SetSteps, Reconnect, Count };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool rtu = input.ConsumeBool();
    const ReplyRules rules{input.ConsumeBool(), input.ConsumeBool()};
    EngineRig rig(rtu, rules, anyModel(input));
    // These bytes span 0 to 255 and are not limited to the steps of the model's cycle, nor made to
    // agree with each other or with requestFrame.
    rig.state.pollStep = input.ConsumeIntegral<std::uint8_t>();
    rig.state.stepInFlight = input.ConsumeIntegral<std::uint8_t>();
    rig.state.stagedResumeStep = input.ConsumeIntegral<std::uint8_t>();
    rig.state.tcpTimeoutCount = input.ConsumeIntegral<std::uint8_t>();
    rig.state.requestFrame = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 40));
    rig.host.station = numberLikeText(input, 4);

    // The cap bounds the time one input can take, however long it is.
    for (int operations = 0; operations < 200 && input.remaining_bytes() > 0; ++operations) {
        switch (input.ConsumeIntegralInRange<std::uint8_t>(0, Count - 1)) {
        case SendTick:
            rig.sendTick();
            break;
        case Reply:
            // Replies go in as drawn, without shapedReply, and may come before any tick has sent a
            // request.
            rig.reply(input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 300)));
            break;
        case StageWrite:
            stageWrite(rig.state,
                       input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 40)),
                       input.ConsumeIntegral<std::uint8_t>());
            break;
        case SetStation:
            rig.host.station = input.ConsumeBool() ? numberLikeText(input, 4) : anyText(input, 4);
            break;
        case FailNextSend: {
            // Both links get the failure, so it is met whichever protocol is in use. It is taken
            // back after one tick, so later sends can succeed again.
            const Status failure = Failure{input.ConsumeIntegral<int>(), QStringLiteral("发送失败")};
            rig.serial.writeFailure = failure;
            rig.tcp.sendFailure = failure;
            rig.sendTick();
            rig.serial.writeFailure.reset();
            rig.tcp.sendFailure.reset();
            break;
        }
        case SetSteps:
            // Changing the steps between a tick and a reply lets a reply meet a step that its
            // request did not belong to.
            rig.state.pollStep = input.ConsumeIntegral<std::uint8_t>();
            rig.state.stepInFlight = input.ConsumeIntegral<std::uint8_t>();
            break;
        case Reconnect:
            // This is called over RTU as well.
            rig.engine.onTcpConnected();
            break;
        }
    }
    return 0;
}
