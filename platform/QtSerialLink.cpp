#include "QtSerialLink.h"

#include "SerialSettings.h"

#include <QFile>

#include <unistd.h>

QtSerialLink::QtSerialLink(SerialPortResolver resolver) : resolver_(std::move(resolver)) {}

void QtSerialLink::setPortNumber(int portNumber)
{
    portNumber_ = portNumber;
}

Status QtSerialLink::setSettings(const QString& settingsText)
{
    const auto parsed = parseSerialSettings(settingsText);
    if (!parsed)
        return parsed.failure();
    const SerialSettings& settings = *parsed;
    // While closed these only store; QSerialPort applies them when it opens.
    // An open line is only told what changes: some refuse to be set again to
    // what they have (a pseudo-terminal refuses every parity bit).
    const bool applied = (port_.baudRate() == settings.baudRate || port_.setBaudRate(settings.baudRate))
                         && (port_.parity() == settings.parity || port_.setParity(settings.parity))
                         && (port_.dataBits() == settings.dataBits || port_.setDataBits(settings.dataBits))
                         && (port_.stopBits() == settings.stopBits || port_.setStopBits(settings.stopBits));
    if (!applied)
        return portFailure();
    return std::nullopt;
}

Status QtSerialLink::open()
{
    if (port_.isOpen())
        return std::nullopt;
    const QString device = resolver_.devicePath(portNumber_);
    port_.setPortName(device);
    if (port_.open(QIODevice::ReadWrite))
        return std::nullopt;

    switch (port_.error()) {
    case QSerialPort::DeviceNotFoundError:
    // EIO: a device node with no port behind it, as the kernel keeps for
    // built-in ports that are not fitted.
    case QSerialPort::ResourceError:
        return Failure{FailureNumber::InvalidPort, QStringLiteral("无效的串口")};
    case QSerialPort::PermissionError:
        // Qt reports another opener's lock (in this process or another) and
        // a busy device as a permission error; only a device we may not use
        // at all is a true one.
        if (::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0)
            return Failure{FailureNumber::PortInUse, QStringLiteral("串口被占用")};
        break;
    default:
        break;
    }
    return portFailure();
}

void QtSerialLink::close()
{
    port_.close();
}

bool QtSerialLink::isOpen() const
{
    return port_.isOpen();
}

int QtSerialLink::bytesWaiting()
{
    takeArrivedBytes();
    return static_cast<int>(port_.bytesAvailable());
}

Bytes QtSerialLink::readAll()
{
    if (!port_.isOpen())
        return {};
    takeArrivedBytes();
    const QByteArray all = port_.readAll();
    return Bytes(all.begin(), all.end());
}

Status QtSerialLink::write(const Bytes& bytes)
{
    if (!port_.isOpen())
        return Failure{SerialErrorBase + QSerialPort::NotOpenError, QStringLiteral("串口未打开")};
    if (bytes.empty())
        return std::nullopt;
    // A request is a few bytes and nothing is left to write between polls:
    // it goes straight to the device. QSerialPort's own write would buffer it
    // and arm a write notifier first, waking the event loop twice more for
    // every request. What the device does not take goes the usual way.
    std::size_t sent = 0;
    if (port_.bytesToWrite() == 0) {
        const ssize_t written = ::write(port_.handle(), bytes.data(), bytes.size());
        sent = written > 0 ? static_cast<std::size_t>(written) : 0;
    }
    if (sent == bytes.size())
        return std::nullopt;
    const auto rest = static_cast<qint64>(bytes.size() - sent);
    if (port_.write(reinterpret_cast<const char*>(bytes.data() + sent), rest) != rest || !port_.flush())
        return portFailure();
    return std::nullopt;
}

// QSerialPort reads the device only when the event loop reports it readable;
// a tick that asks what is waiting must see every byte received so far.
void QtSerialLink::takeArrivedBytes()
{
    if (!port_.isOpen())
        return;
    while (port_.waitForReadyRead(0)) {
    }
    // The last look found nothing and set a time-out; it is no fault.
    port_.clearError();
}

Failure QtSerialLink::portFailure() const
{
    return {SerialErrorBase + port_.error(), port_.errorString()};
}
