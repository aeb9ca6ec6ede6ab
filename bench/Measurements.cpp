#include "Measurements.h"

#include <QFile>

#include <sys/resource.h>

namespace {

std::chrono::nanoseconds cpuOf(const rusage& usage)
{
    using namespace std::chrono;
    return seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// A "Name:   value kB" line of /proc/self/status.
long statusField(const QByteArray& status, const char* name)
{
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(name))
            return line.mid(qstrlen(name)).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

}  // namespace

ProcessUsage processUsage()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    QFile file(QStringLiteral("/proc/self/status"));
    const QByteArray status = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return {cpuOf(usage), statusField(status, "VmHWM:") / 1024.0, statusField(status, "VmRSS:") / 1024.0,
            static_cast<int>(statusField(status, "Threads:"))};
}

bool StallTimingApplication::notify(QObject* receiver, QEvent* event)
{
    if (depth_ > 0)
        return QApplication::notify(receiver, event);

    // Events that follow each other this closely are one stretch of work.
    constexpr auto SameStretch = std::chrono::microseconds(50);
    const Clock::time_point start = Clock::now();
    if (start - lastEnd_ > SameStretch)
        stretchStart_ = start;
    ++depth_;
    const bool handled = QApplication::notify(receiver, event);
    --depth_;
    lastEnd_ = Clock::now();
    longestStall_ = std::max(longestStall_, std::chrono::nanoseconds(lastEnd_ - stretchStart_));
    return handled;
}
