#include "SharedState.h"

#include "DeviceKeys.h"

void ScreenRegistry::add(const QString& deviceKey, EnableFunction enable)
{
    enablers_[deviceKey] = std::move(enable);
}

void ScreenRegistry::remove(const QString& deviceKey)
{
    enablers_.erase(deviceKey);
}

void ScreenRegistry::enable(const QString& deviceKey) const
{
    if (const auto found = enablers_.find(deviceKey); found != enablers_.end())
        found->second();
}

void enableScreenByKey(const SharedState& state)
{
    if (const auto row = deviceKeyRowFor(state.deviceKey))
        state.openScreens.enable(row->key);
}

void stageWrite(SharedState& state, Bytes request, std::uint8_t resumeStep)
{
    // The three are set together, between two send ticks.
    state.requestFrame = std::move(request);
    state.stagedResumeStep = resumeStep;
    state.pollStep = StagedWriteStep;
}
