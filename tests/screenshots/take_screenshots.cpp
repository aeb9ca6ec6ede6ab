// Renders the launcher and a ZarnF screen polling a slave on loopback, for
// the README: take_screenshots <folder>. Run it under a real display (Xvfb)
// to see the fonts a technician sees.

#include "tests/support/LivePlatform.h"
#include "tests/support/ModbusTestSlave.h"

#include "app/Launcher.h"
#include "app/ScreenCatalog.h"
#include "devices/Models.h"
#include "frame/DeviceScreen.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    ModbusTestSlave slave{ModbusTestSlave::Tcp{}};
    const std::uint16_t clock[] = {101, 2026, 12, 26, 9, 30, 15};
    for (int k = 0; k < 7; ++k)
        slave.setHoldingRegister(2 + k, clock[k]);
    const std::uint16_t network[] = {192, 168, 1, 99, 255, 255, 255, 0, 192, 168, 1, 255, 192, 168, 1, 1};
    for (int k = 0; k < 16; ++k)
        slave.setHoldingRegister(80 + k, network[k]);
    slave.setHoldingRegister(26, 1);
    slave.setHoldingRegister(27, 2);
    slave.setHoldingRegister(28, 3);
    slave.setHoldingRegister(101, 0xD007);
    slave.setHoldingRegister(102, 0x1006);
    slave.setHoldingRegister(103, 0x900A);
    slave.setHoldingRegister(42, 2500);
    slave.setHoldingRegister(43, 0xFF38);
    slave.setHoldingRegister(44, 1);
    for (int i : {0, 3, 7, 9})
        slave.setDiscreteInput(i, true);
    for (int i : {1, 4})
        slave.setCoil(i, true);
    for (int i = 0; i < 8; ++i)
        slave.setInputRegister(i, static_cast<std::uint16_t>(1000 * i - 1500));

    SharedState state;
    LivePlatform platform;
    ScreenCatalog screens;
    auto* launcher = new Launcher(state, screens, platform.messages(), platform.shell(), folder.path());
    launcher->show();
    QTest::qWait(300);
    launcher->grab().save(folder.filePath(QStringLiteral("launcher.png")));
    launcher->close();

    state.deviceKey = QStringLiteral("ZarnFPLC");
    auto* screen = new DeviceScreen(state, platform, zarnF());
    screen->setTcpPort(slave.port());
    screen->show();
    screen->findChild<QLineEdit*>(QStringLiteral("Tip"))->setText(QStringLiteral("127.0.0.1"));
    screen->findChild<QPushButton*>(QStringLiteral("lianjie"))->click();
    QTest::qWait(2500);
    screen->grab().save(folder.filePath(QStringLiteral("zarnf.png")));
    screen->close();
    return 0;
}
