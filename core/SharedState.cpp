#include "SharedState.h"

#include "DeviceKeys.h"

void ScreenRegistry::add(const QString& deviceKey, EnableFunction enable, PollingFunction polling)
{
    screens_[deviceKey] = {std::move(enable), std::move(polling)};
}

void ScreenRegistry::remove(const QString& deviceKey)
{
    screens_.erase(deviceKey);
}

void ScreenRegistry::enable(const QString& deviceKey) const
{
    if (const auto found = screens_.find(deviceKey); found != screens_.end())
        found->second.enable();
}

bool ScreenRegistry::polls(const QString& deviceKey) const
{
    const auto found = screens_.find(deviceKey);
    return found != screens_.end() && found->second.polling();
}

void enableScreenByKey(const SharedState& state)
{
    if (const auto row = deviceKeyRowFor(state.deviceKey))
        state.openScreens.enable(row->key);
}

bool screenByKeyPolls(const SharedState& state)
{
    const auto row = deviceKeyRowFor(state.deviceKey);
    return row && state.openScreens.polls(row->key);
}

void stageWrite(SharedState& state, Bytes request, std::uint8_t resumeStep)
{
    // The three are set together, between two send ticks.
    state.requestFrame = std::move(request);
    state.stagedResumeStep = resumeStep;
    state.pollStep = StagedWriteStep;
}
