#pragma once

#include <QObject>

// A poll timer: arm() starts it but never restarts an interval already
// running; stop() discards the interval in progress. Ticks come on the GUI
// thread until stopped.
class Timer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Timer() override = default;

    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    virtual void arm() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

signals:
    void tick();
};
