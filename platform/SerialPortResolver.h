#pragma once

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
    QString devicePath(int portNumber) const;

private:
    QString portsFolder_;
};
