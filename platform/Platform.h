#pragma once

#include "Messages.h"
#include "SerialLink.h"
#include "Shell.h"
#include "TcpLink.h"
#include "Timer.h"

#include <memory>

// What the screens and dialogs get from the machine. The application passes
// the real one; tests substitute parts of it.
class Platform {
public:
    virtual ~Platform() = default;

    virtual std::unique_ptr<SerialLink> makeSerialLink() = 0;
    virtual std::unique_ptr<TcpLink> makeTcpLink() = 0;
    virtual std::unique_ptr<Timer> makeTimer() = 0;
    virtual Messages& messages() = 0;
    virtual Shell& shell() = 0;
};

// A timer owned by `owner`, named as the screens name their timers (tests
// find them by name), at its design interval.
inline Timer* makeOwnedTimer(Platform& platform, QObject& owner, const QString& name, int interval)
{
    Timer* timer = platform.makeTimer().release();
    timer->setParent(&owner);
    timer->setObjectName(name);
    timer->setInterval(interval);
    return timer;
}
