#include "ScreenRun.h"

#include <QEventLoop>
#include <QTimer>

std::optional<ScreenCost> measureScreen(StallTimingApplication& application, Timer& sendTimer,
                                        const ModbusTestSlave& slave, int requests, std::chrono::milliseconds period)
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
            slaveFirst = slave.cpuTime();
            application.resetStalls();
        } else if (ticks == requests + 1) {
            const ProcessUsage last = processUsage();
            const std::chrono::nanoseconds cpu = (last.cpu - first.cpu) - (slave.cpuTime() - slaveFirst);
            // The slave's thread is no part of the program.
            cost = ScreenCost{requests, cpu / requests, application.longestStall(), last.peakResidentMegabytes,
                              last.threads - 1};
            loop.quit();
        }
    });
    QTimer::singleShot(3 * period * (requests + 1) + std::chrono::seconds(10), &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return cost;
}
