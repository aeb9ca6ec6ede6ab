#pragma once

#include "core/Failure.h"

#include <QString>

// Which device "COMn" names. A technician maps a port number to any device
// with a symbolic link named comN (lower case) in the ports folder, by
// default ~/.config/zarn-plc-tester/ports/ (the per-user configuration
// folder of the desktop), for example
//     ln -s /dev/ttyUSB0 ~/.config/zarn-plc-tester/ports/com3
// Without such a link COMn is the n-th built-in port, /dev/ttyS(n-1).
class SerialPortResolver {
public:
    SerialPortResolver();
    explicit SerialPortResolver(QString portsFolder);

    static QString defaultPortsFolder();

    // The device the link points to, so that every opener of one device
    // agrees on its name (the port's lock is taken by name); the link itself
    // when it points nowhere, which then fails to open as a missing device.
    // A number below 1 names no device that exists.
    QString devicePath(int portNumber) const;

private:
    QString portsFolder_;
};

// The port number of a port list's text "COMn": the whole number after its
// first three characters. No whole number there is a type mismatch; a number
// below 1, or too large for a port number, is an invalid port.
Expected<int> portNumberFromText(const QString& portText);
