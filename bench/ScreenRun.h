#pragma once

#include "Measurements.h"

#include "platform/Timer.h"
#include "tests/support/ModbusTestSlave.h"

#include <QWidget>

#include <chrono>
#include <optional>
#include <vector>

// What a screen cost while it polled: CPU per request of the whole program
// (every thread but the test slaves'), the longest stall of its event loop,
// the process's peak memory and its threads.
struct ScreenCost {
    int requests = 0;
    std::chrono::nanoseconds perRequest{};
    std::chrono::nanoseconds longestStall{};
    double peakMegabytes = 0;
    int threads = 0;
};

// Runs the event loop until the screen's send timer has ticked `requests`
// times after its first tick, which is when the measurement starts; the
// screen must already be connecting. The slaves serve in this process, on
// threads of their own that are left out. Nothing when the screen has not
// got there within three times the time it should take.
std::optional<ScreenCost> measureScreen(StallTimingApplication& application, Timer& sendTimer,
                                        const std::vector<const ModbusTestSlave*>& slaves, int requests,
                                        std::chrono::milliseconds period);
