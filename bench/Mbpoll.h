#pragma once

#include "tests/support/ModbusTestSlave.h"

#include <QStringList>

#include <chrono>
#include <optional>

// Debian's command-line Modbus poller, run against the test slave as a
// technician would run it, for the CPU it costs per request.
struct MbpollCost {
    int requests = 0;
    std::chrono::nanoseconds perRequest{};
};

// mbpoll polling with these arguments (its own options, the device or host
// last) while the program does its own measurement beside it, so that both
// see the same machine. The CPU of a run that polls once is measured first
// and taken off, so that mbpoll's start-up is left out.
class MbpollRun {
public:
    explicit MbpollRun(QStringList arguments);
    ~MbpollRun();
    MbpollRun(const MbpollRun&) = delete;
    MbpollRun& operator=(const MbpollRun&) = delete;

    // Starts polling; false when mbpoll cannot be run.
    bool start(const ModbusTestSlave& slave);
    // Waits until the slave has seen `requests` requests since start(), then
    // stops mbpoll. Nothing when it could not be started or stopped by itself.
    std::optional<MbpollCost> finish(int requests);

private:
    const QStringList arguments_;
    const ModbusTestSlave* slave_ = nullptr;
    int requestsBefore_ = 0;
    std::chrono::nanoseconds startUp_{};
    std::optional<int> pid_;
};
