/*
 * Puts the Timer interface on a QTimer member, whose timeout is passed on as tick(), so that users
 * connect to the base class and need no Qt timer.
 */
#include "QtTimer.h"

QtTimer::QtTimer(QObject* parent) : Timer(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::tick);
}

void QtTimer::setInterval(int milliseconds)
{
    // Setting the interval of a running QTimer begins it anew, which arm() avoids.
    timer_.setInterval(milliseconds);
}

int QtTimer::interval() const
{
    return timer_.interval();
}

void QtTimer::arm()
{
    // QTimer::start() would begin the interval anew.
    if (!timer_.isActive())
        timer_.start();
}

void QtTimer::stop()
{
    timer_.stop();
}

bool QtTimer::isRunning() const
{
    return timer_.isActive();
}
