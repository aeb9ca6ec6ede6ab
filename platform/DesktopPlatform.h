#pragma once

#include "DesktopShell.h"
#include "MessageBoxMessages.h"
#include "Platform.h"

// The real machine: serial ports, TCP, timers, message boxes and the shell.
class DesktopPlatform : public Platform {
public:
    std::unique_ptr<SerialLink> makeSerialLink() override;
    std::unique_ptr<TcpLink> makeTcpLink() override;
    std::unique_ptr<Timer> makeTimer() override;
    Messages& messages() override;
    Shell& shell() override;

private:
    MessageBoxMessages messages_;
    DesktopShell shell_;
};
