#pragma once

// The real serial port, TCP client and timers, with message boxes recorded
// instead of shown, and COM ports mapped in a folder of the test's own.

#include "Fakes.h"

#include "platform/QtSerialLink.h"
#include "platform/QtTcpLink.h"
#include "platform/QtTimer.h"

#include <QFile>
#include <QTemporaryDir>

class LivePlatform : public Platform {
public:
    std::unique_ptr<SerialLink> makeSerialLink() override
    {
        return std::make_unique<QtSerialLink>(SerialPortResolver(portsFolder.path()));
    }
    std::unique_ptr<TcpLink> makeTcpLink() override { return std::make_unique<QtTcpLink>(); }
    std::unique_ptr<Timer> makeTimer() override { return std::make_unique<QtTimer>(); }
    Messages& messages() override { return recordedMessages; }
    Shell& shell() override { return recordedShell; }

    // COMn opens `device`.
    bool mapPort(int portNumber, const QString& device)
    {
        return QFile::link(device, portsFolder.filePath(QStringLiteral("com%1").arg(portNumber)));
    }

    QTemporaryDir portsFolder;
    RecordingMessages recordedMessages;
    RecordingShell recordedShell;
};
