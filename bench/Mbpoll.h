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

// Polls with these arguments (mbpoll's own options, the device or host last)
// until the slave has seen `requests` more requests. Its start-up is left
// out: the CPU of a run that polls once is taken off. Nothing when mbpoll
// cannot be started or stops by itself.
std::optional<MbpollCost> measureMbpoll(const QStringList& arguments, const ModbusTestSlave& slave, int requests);
