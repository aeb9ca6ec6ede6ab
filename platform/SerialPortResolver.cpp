/*
 * Leads from a port list's text to a device path in two independent steps: portNumberFromText()
 * checks the text and yields a number, and devicePath() looks for a link of that number before it
 * falls back to a built-in port.
 */
#include "SerialPortResolver.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

SerialPortResolver::SerialPortResolver() : SerialPortResolver(defaultPortsFolder()) {}

SerialPortResolver::SerialPortResolver(QString portsFolder) : portsFolder_(std::move(portsFolder)) {}

QString SerialPortResolver::defaultPortsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/zarn-plc-tester/ports");
}

QString SerialPortResolver::devicePath(int portNumber) const
{
    const QFileInfo link(portsFolder_ + QStringLiteral("/com") + QString::number(portNumber));
    // exists() follows the link and is false when its target is missing. isSymLink() keeps such a
    // link from being taken for no link at all, which would open a built-in port in place of the
    // unplugged device.
    if (!link.isSymLink() && !link.exists())
        return QStringLiteral("/dev/ttyS") + QString::number(qint64(portNumber) - 1);
    const QString device = link.canonicalFilePath();
    return device.isEmpty() ? link.filePath() : device;
}

Expected<int> portNumberFromText(const QString& portText)
{
    // "COM12" leaves "12". The three characters skipped are not compared with anything, and a
    // shorter text leaves an empty one, which the pattern refuses.
    const QString number = portText.mid(3).trimmed();
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    if (!wholeNumber.match(number).hasMatch())
        return typeMismatchFailure();
    bool fits = false;
    // A number such as 99999999999 passes the pattern but not toInt(), so it ends as an invalid
    // port and not as a type mismatch.
    const int portNumber = number.toInt(&fits);
    if (!fits || portNumber < 1)
        return Failure{FailureNumber::InvalidPort, QStringLiteral("无效的串口")};
    return portNumber;
}
