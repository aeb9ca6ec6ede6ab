// Renders the README's screenshots: the launcher, and every model's screen
// polling a slave on loopback; for ZarnF also before it connects and while a
// reply is overdue, which must show the same layout. Usage:
// take_screenshots <folder>. Run it under a real display (Xvfb) to see the
// fonts a technician sees.

#include "tests/support/LivePlatform.h"
#include "tests/support/ModbusTestSlave.h"

#include "app/Launcher.h"
#include "app/ScreenCatalog.h"
#include "devices/Models.h"
#include "frame/DeviceScreen.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A controller with something to show in every register the models read.
void fillController(ModbusTestSlave& slave)
{
    const std::uint16_t clock[] = {101, 2026, 12, 26, 9, 30, 15};
    for (int k = 0; k < 7; ++k)
        slave.setHoldingRegister(2 + k, clock[k]);
    const std::uint16_t network[] = {192, 168, 1, 99, 255, 255, 255, 0, 192, 168, 1, 255, 192, 168, 1, 1};
    for (int k = 0; k < 16; ++k)
        slave.setHoldingRegister(80 + k, network[k]);
    for (int port = 1; port <= 3; ++port)
        slave.setHoldingRegister(25 + port, static_cast<std::uint16_t>(port));
    slave.setHoldingRegister(101, 0xD007);
    slave.setHoldingRegister(102, 0x1006);
    slave.setHoldingRegister(103, 0x900A);
    slave.setHoldingRegister(42, 2500);
    slave.setHoldingRegister(43, 0xFF38);
    slave.setHoldingRegister(44, 1);
    for (int k = 0; k < 8; ++k)
        slave.setHoldingRegister(56 + k, static_cast<std::uint16_t>(500 * k));
    // Mode words: some channels on voltage, the others on current.
    slave.setHoldingRegister(104, 0x0A05);
    slave.setHoldingRegister(105, 0x8001);
    slave.setHoldingRegister(112, 0x00A5);
    slave.setHoldingRegister(117, 0x0005);
    for (int i : {0, 3, 7, 9, 12, 17, 21, 30})
        slave.setDiscreteInput(i, true);
    for (int i : {1, 4, 9, 14, 23})
        slave.setCoil(i, true);
    for (int i = 0; i < 40; ++i)
        slave.setInputRegister(i, static_cast<std::uint16_t>(1000 * (i % 8) - 1500 + i));
}

QLabel* label(QWidget* screen, const char* name)
{
    return screen->findChild<QLabel*>(QString::fromLatin1(name));
}

// The picture is taken all the same; the message says why it may be wrong.
template <class Condition>
void waitFor(Condition condition, const char* what)
{
    if (!QTest::qWaitFor(condition, 5000))
        qWarning("still waiting for %s", what);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const auto save = [&](QWidget* window, const QString& name) {
        window->grab().save(folder.filePath(name + QStringLiteral(".png")));
    };

    ModbusTestSlave slave{ModbusTestSlave::Tcp{}};
    fillController(slave);

    SharedState state;
    LivePlatform platform;
    ScreenCatalog screens;
    auto* launcher = new Launcher(state, screens, platform.messages(), platform.shell(), folder.path());
    launcher->show();
    QTest::qWait(300);
    save(launcher, QStringLiteral("launcher"));
    launcher->close();

    for (const ModelDescriptor* model : allModels()) {
        const QString name = model->name.toLower();
        const bool showStates = model->name == QLatin1String("ZarnF");
        state.deviceKey = model->name + QStringLiteral("PLC");
        auto* screen = new DeviceScreen(state, platform, *model);
        screen->setTcpPort(slave.port());
        screen->show();
        QTest::qWait(300);
        if (showStates)
            save(screen, name + QStringLiteral("-unconnected"));
        if (showStates)
            slave.misbehave(ModbusTestSlave::Fault::noReply(), 15);
        screen->findChild<QLineEdit*>(QStringLiteral("Tip"))->setText(QStringLiteral("127.0.0.1"));
        screen->findChild<QPushButton*>(QStringLiteral("lianjie"))->click();
        if (showStates) {
            waitFor([&] { return label(screen, "lbcs")->isVisible(); }, "the time-out");
            save(screen, name + QStringLiteral("-timeout"));
        }
        waitFor([&] { return label(screen, "Labelsj(0)")->text() == QLatin1String("101"); }, "the first reply");
        // Two more cycles, so that every step has been answered.
        QTest::qWait(1600);
        save(screen, name);
        delete screen;
    }
    return 0;
}
