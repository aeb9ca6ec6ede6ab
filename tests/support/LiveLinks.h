#pragma once

// Bringing a live screen fixture (BasicScreenFixture on the LivePlatform,
// either screen) to its libmodbus test slave, as the operator would.

#include "ModbusTestSlave.h"

#include <QLineEdit>
#include <QTest>

// TCP: the slave's loopback address in Tip, its port, 连接.
template <class Fixture>
void connectTcp(Fixture& screen, const ModbusTestSlave& slave)
{
    screen.template control<QLineEdit>(QStringLiteral("Tip"))->setText(QStringLiteral("127.0.0.1"));
    screen.screen->setTcpPort(slave.port());
    screen.click(QStringLiteral("lianjie"));
}

// RTU: COM1 leads to the slave's pty, then the port button.
template <class Fixture>
void openSerial(Fixture& screen, const ModbusTestSlave& slave)
{
    QVERIFY(screen.platform.mapPort(1, slave.devicePath()));
    screen.click(QStringLiteral("cmdopencom"));
}

// Opens the serial port or connects, whichever the screen's protocol uses.
template <class Fixture>
void connectToSlave(Fixture& screen, const ModbusTestSlave& slave)
{
    if (screen.state.isRtu())
        openSerial(screen, slave);
    else
        connectTcp(screen, slave);
}
