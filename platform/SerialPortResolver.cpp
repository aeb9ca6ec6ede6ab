#include "SerialPortResolver.h"

#include <QFileInfo>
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
    if (!link.isSymLink() && !link.exists())
        return QStringLiteral("/dev/ttyS") + QString::number(portNumber - 1);
    const QString device = link.canonicalFilePath();
    return device.isEmpty() ? link.filePath() : device;
}
