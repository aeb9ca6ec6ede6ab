// The engine's reply handling over one protocol (RTU when built with
// FUZZ_RTU) on any model's cycle, at every step in flight and at a staged
// write: any bytes, in any number of replies, between send ticks.

#include "EngineRig.h"

namespace {

#ifdef FUZZ_RTU
constexpr bool Rtu = true;
#else
constexpr bool Rtu = false;
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const ReplyRules rules{input.ConsumeBool(), input.ConsumeBool()};
    EngineRig rig(Rtu, rules, anyModel(input));
    const auto station = input.ConsumeIntegral<std::uint8_t>();
    rig.host.station = QString::number(station);

    while (input.remaining_bytes() > 0) {
        // 0: a staged write in flight; 1 to 7: that step of the cycle.
        const int step = input.ConsumeIntegralInRange<int>(0, rig.steps.size());
        if (step == 0) {
            const auto resume = input.ConsumeIntegralInRange<std::uint8_t>(0, rig.steps.size());
            stageWrite(rig.state,
                       buildWriteSingleRegister(Rtu ? WireForm::Rtu : WireForm::Tcp, station,
                                                input.ConsumeIntegral<std::uint16_t>(),
                                                input.ConsumeIntegral<std::uint16_t>()),
                       resume);
        } else {
            rig.state.pollStep = static_cast<std::uint8_t>(step - 1);
        }
        rig.sendTick();
        FUZZ_CHECK(rig.state.stepInFlight == (step == 0 ? StagedWriteInFlight : step));

        // Several replies may come to one request: late ones, repeats, pieces.
        const int replies = input.ConsumeIntegralInRange<int>(1, 3);
        for (int i = 0; i < replies; ++i) {
            const bool fixAddress = input.ConsumeBool();
            const bool fixCheck = input.ConsumeBool();
            const auto length = input.ConsumeIntegralInRange<std::size_t>(0, 300);
            rig.reply(shapedReply(input.ConsumeBytes<std::uint8_t>(length), Rtu, fixAddress, fixCheck, rig.lastRequest()));
        }
    }
    return 0;
}
