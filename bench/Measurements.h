#pragma once

#include <QApplication>

#include <chrono>

// What this process has used so far: CPU time of all its threads, user and
// system; its peak and present resident memory; the threads it runs now.
struct ProcessUsage {
    std::chrono::nanoseconds cpu{};
    double peakResidentMegabytes = 0;
    double residentMegabytes = 0;
    int threads = 0;
};

ProcessUsage processUsage();

// The application, timing every event its loop delivers: the longest stall
// is the longest stretch the GUI thread spent on events with no pause of
// more than a few microseconds between them, which is how long a click or a
// repaint could have had to wait.
class StallTimingApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;

    void resetStalls() { longestStall_ = {}; }
    std::chrono::nanoseconds longestStall() const { return longestStall_; }

private:
    using Clock = std::chrono::steady_clock;

    int depth_ = 0;
    Clock::time_point stretchStart_;
    Clock::time_point lastEnd_;
    std::chrono::nanoseconds longestStall_{};
};
