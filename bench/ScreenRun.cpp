#include "ScreenRun.h"

#include <QEventLoop>
#include <QTimer>

namespace {

std::chrono::nanoseconds cpuOf(const std::vector<const ModbusTestSlave*>& slaves)
{
    std::chrono::nanoseconds cpu{};
    for (const ModbusTestSlave* slave : slaves)
        cpu += slave->cpuTime();
    return cpu;
}

}  // namespace

std::optional<ScreenCost> measureScreen(StallTimingApplication& application, Timer& sendTimer,
                                        const std::vector<const ModbusTestSlave*>& slaves, int requests,
                                        std::chrono::milliseconds period)
{
    QEventLoop loop;
    int ticks = 0;
    ProcessUsage first;
    std::chrono::nanoseconds slaveFirst{};
    std::optional<ScreenCost> cost;

    // Connected after the screen's own handler, so that tick 1 has sent its
    // request before the count starts.
    const auto connection = QObject::connect(&sendTimer, &Timer::tick, &loop, [&] {
        ++ticks;
        if (ticks == 1) {
            first = processUsage();
            slaveFirst = cpuOf(slaves);
            application.resetStalls();
        } else if (ticks == requests + 1) {
            const ProcessUsage last = processUsage();
            // The slaves' threads are no part of the program.
            const std::chrono::nanoseconds cpu = (last.cpu - first.cpu) - (cpuOf(slaves) - slaveFirst);
            cost = ScreenCost{requests, cpu / requests, application.longestStall(), last.peakResidentMegabytes,
                              last.threads - static_cast<int>(slaves.size())};
            loop.quit();
        }
    });
    QTimer::singleShot(3 * period * (requests + 1) + std::chrono::seconds(10), &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return cost;
}
