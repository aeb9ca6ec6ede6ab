#pragma once

#include "Timer.h"

#include <QTimer>

// The poll timers keep to the millisecond: the receive tick must come
// between two send ticks that are only 10 ms apart from it.
class QtTimer : public Timer {
public:
    explicit QtTimer(QObject* parent = nullptr);

    void setInterval(int milliseconds) override;
    int interval() const override;
    void arm() override;
    void stop() override;
    bool isRunning() const override;

private:
    QTimer timer_;
};
