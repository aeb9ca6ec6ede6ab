#include "DesktopPlatform.h"

#include "QtSerialLink.h"
#include "QtTcpLink.h"
#include "QtTimer.h"

std::unique_ptr<SerialLink> DesktopPlatform::makeSerialLink()
{
    return std::make_unique<QtSerialLink>();
}

std::unique_ptr<TcpLink> DesktopPlatform::makeTcpLink()
{
    return std::make_unique<QtTcpLink>();
}

std::unique_ptr<Timer> DesktopPlatform::makeTimer()
{
    return std::make_unique<QtTimer>();
}

Messages& DesktopPlatform::messages()
{
    return messages_;
}

Shell& DesktopPlatform::shell()
{
    return shell_;
}
