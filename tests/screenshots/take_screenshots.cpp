// Renders the launcher, a ZarnF screen and the generic screen polling a
// slave on loopback, for the README: take_screenshots <folder>. Run it under a real display (Xvfb)
// to see the fonts a technician sees. The generic screen's multiple write
// dialogs are windows of their own: those pictures are taken of the display.

#include "tests/support/LivePlatform.h"
#include "tests/support/ModbusTestSlave.h"
#include "tests/support/ScreenFixture.h"

#include "app/Launcher.h"
#include "app/ScreenCatalog.h"
#include "devices/Models.h"
#include "frame/DeviceScreen.h"
#include "modbus_screen/ModbusScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Ticks "15号命令" or "16号命令", double-clicks the cell, narrows the block
// in the range dialog, hands over to the row dialog and takes the display
// around the screen; then cancels.
void saveMultipleWrite(QWidget* screen, const char* check, const char* cell, const char* first, const char* count,
                       const char* rowDialog, const QString& path)
{
    screen->findChild<QCheckBox*>(QString::fromLatin1(check))->setChecked(true);
    QTest::mouseDClick(screen->findChild<QWidget*>(QString::fromLatin1(cell)), Qt::LeftButton);
    controlIn<QLineEdit>("Form1516", QStringLiteral("Text2"))->setText(QString::fromLatin1(first));
    controlIn<QLineEdit>("Form1516", QStringLiteral("Text3"))->setText(QString::fromLatin1(count));
    controlIn<QPushButton>("Form1516", QStringLiteral("CmdOK"))->click();
    QTest::qWait(500);
    const QRect area = screen->frameGeometry();
    QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
    controlIn<QPushButton>(rowDialog, QStringLiteral("Command2"))->click();
    screen->findChild<QCheckBox*>(QString::fromLatin1(check))->setChecked(false);
}

}  // namespace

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

    // The generic screen: coils, inputs, holding and input registers, first
    // in hex, then with the registers as floats.
    for (int i = 0; i < 60; ++i)
        slave.setHoldingRegister(200 + i, static_cast<std::uint16_t>(i % 2 == 0 ? 0 : 0x4120 + 0x10 * i));
    for (int i = 0; i < 40; ++i)
        slave.setInputRegister(100 + i, static_cast<std::uint16_t>(i % 2 == 0 ? 0x3333 * (i % 5) : 0x4048 + i));
    for (int i = 0; i < 60; ++i) {
        slave.setCoil(i, i % 3 == 0);
        slave.setDiscreteInput(i, i % 4 < 2);
    }
    state.deviceKey = QStringLiteral("modbus");
    auto* generic = new ModbusScreen(state, platform);
    generic->setTcpPort(slave.port());
    generic->show();
    const struct {
        const char* start;
        const char* length;
        int entry;
    } windows[] = {{"1", "60", 0}, {"1", "40", 1}, {"201", "60", 2}, {"101", "40", 3}};
    for (int window = 1; window <= 4; ++window) {
        if (window > 1)
            generic->findChild<QPushButton*>(QStringLiteral("cmdzj"))->click();
        generic->findChild<QLineEdit*>(QStringLiteral("Textqs%1").arg(window))->setText(QString::fromLatin1(windows[window - 1].start));
        generic->findChild<QLineEdit*>(QStringLiteral("Textcd%1").arg(window))->setText(QString::fromLatin1(windows[window - 1].length));
        auto* list = generic->findChild<QComboBox*>(QStringLiteral("Cbgnm%1").arg(window));
        list->setCurrentIndex(windows[window - 1].entry);
        emit list->activated(windows[window - 1].entry);
    }
    generic->findChild<QLineEdit*>(QStringLiteral("Tip"))->setText(QStringLiteral("127.0.0.1"));
    generic->findChild<QPushButton*>(QStringLiteral("lianjie"))->click();
    generic->findChild<QAbstractButton*>(QStringLiteral("Opt16"))->click();
    QTest::qWait(2000);
    generic->grab().save(folder.filePath(QStringLiteral("formmodbus-hex.png")));
    generic->findChild<QAbstractButton*>(QStringLiteral("Opfuds"))->click();
    QTest::qWait(2000);
    generic->grab().save(folder.filePath(QStringLiteral("formmodbus-float.png")));
    generic->findChild<QAbstractButton*>(QStringLiteral("Opt10"))->click();
    QTest::qWait(1000);
    saveMultipleWrite(generic, "Chk15", "lbDO1(0)", "1", "12", "Form15", folder.filePath(QStringLiteral("form15.png")));
    saveMultipleWrite(generic, "Chk16", "xs3(0)", "201", "10", "Form16", folder.filePath(QStringLiteral("form16.png")));
    generic->close();
    return 0;
}
