#pragma once

#include "core/Bytes.h"
#include "core/Failure.h"

#include <QString>

// The serial port of a screen, as the screen and its poll engine use it.
// Reads never block: bytesWaiting() and readAll() see what has arrived so far.
class SerialLink {
public:
    virtual ~SerialLink() = default;

    // "COMn" port number n; which device it names is the resolver's business.
    virtual void setPortNumber(int portNumber) = 0;
    // "baud,parity,data,stop" as the operator typed it, e.g. "19200,E,8,1".
    // A text the port cannot use fails with InvalidPropertyValue.
    virtual Status setSettings(const QString& settingsText) = 0;
    // InvalidPort (8002) when the device does not exist, PortInUse (8005)
    // when another opener holds it, otherwise the platform's own failure.
    virtual Status open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual int bytesWaiting() = 0;
    virtual Bytes readAll() = 0;
    virtual Status write(const Bytes& bytes) = 0;
};
