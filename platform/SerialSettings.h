#pragma once

#include "core/Failure.h"

#include <QSerialPort>
#include <QString>

// A serial line's framing as the operator writes it.
struct SerialSettings {
    qint32 baudRate;
    QSerialPort::Parity parity;
    QSerialPort::DataBits dataBits;
    QSerialPort::StopBits stopBits;
};

// "baud,parity,data,stop", e.g. "19200,E,8,1": baud any positive whole number
// in plain digits (the port takes rates off the standard list too), parity
// N, O, E, M or S in either case, data bits 5 to 8, stop bits 1, 1.5 or 2.
// No blanks. Anything else fails with InvalidPropertyValue.
Expected<SerialSettings> parseSerialSettings(const QString& text);
