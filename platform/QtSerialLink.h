#pragma once

#include "SerialLink.h"
#include "SerialPortResolver.h"

#include <QSerialPort>

// The serial link on QSerialPort. Failures other than a missing device
// (InvalidPort) and a port someone else holds (PortInUse) carry
// SerialErrorBase + QSerialPort::SerialPortError and Qt's description.
class QtSerialLink : public SerialLink {
public:
    static constexpr int SerialErrorBase = 9000;

    explicit QtSerialLink(SerialPortResolver resolver = SerialPortResolver());

    void setPortNumber(int portNumber) override;
    // Kept for the next open(); applied at once while open.
    Status setSettings(const QString& settingsText) override;
    Status open() override;
    void close() override;
    bool isOpen() const override;

    int bytesWaiting() override;
    Bytes readAll() override;
    // Returns once every byte has been handed to the device.
    Status write(const Bytes& bytes) override;

private:
    void takeArrivedBytes();
    Failure portFailure() const;

    SerialPortResolver resolver_;
    int portNumber_ = 1;
    QSerialPort port_;
};
