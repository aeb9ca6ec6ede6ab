// Renders the generic screen polling a slave on loopback with its multiple
// write dialogs open over it, for the README: take_write_screenshots
// <folder>. Run it under a real display (Xvfb): the dialogs are windows of
// their own, so the picture is taken of the display.

#include "tests/support/LivePlatform.h"
#include "tests/support/ModbusTestSlave.h"
#include "tests/support/ScreenFixture.h"

#include "core/DeviceKeys.h"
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

template <class Control = QWidget>
Control* control(QWidget* window, const char* name)
{
    return window->findChild<Control*>(QString::fromLatin1(name));
}

// Ticks "15号命令" or "16号命令", double-clicks the cell, narrows the block in
// the range dialog and hands over to the row dialog.
void openRows(QWidget* screen, const char* check, const char* cell, const char* first, const char* count)
{
    control<QCheckBox>(screen, check)->setChecked(true);
    QTest::mouseDClick(control(screen, cell), Qt::LeftButton);
    QWidget* range = visibleWindow("Form1516");
    control<QLineEdit>(range, "Text2")->setText(QString::fromLatin1(first));
    control<QLineEdit>(range, "Text3")->setText(QString::fromLatin1(count));
    control<QPushButton>(range, "CmdOK")->click();
    QTest::qWait(500);
}

void saveDisplay(QWidget* screen, const QString& path)
{
    const QRect area = screen->frameGeometry();
    QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    ModbusTestSlave slave{ModbusTestSlave::Tcp{}};
    for (int i : {0, 2, 3, 7, 12})
        slave.setCoil(i, true);
    for (int i = 0; i < 60; ++i)
        slave.setHoldingRegister(99 + i, static_cast<std::uint16_t>(100 * i - 300));

    SharedState state;
    state.deviceKey = GenericScreenKey;
    LivePlatform platform;
    auto* screen = new ModbusScreen(state, platform);
    screen->setTcpPort(slave.port());
    screen->show();
    control<QPushButton>(screen, "cmdzj")->click();
    control<QLineEdit>(screen, "Textqs2")->setText(QStringLiteral("100"));
    auto* functions = control<QComboBox>(screen, "Cbgnm2");
    functions->setCurrentIndex(2);
    emit functions->activated(2);
    control<QLineEdit>(screen, "Tip")->setText(QStringLiteral("127.0.0.1"));
    control<QPushButton>(screen, "lianjie")->click();
    QTest::qWait(2500);

    openRows(screen, "Chk15", "lbDO1(0)", "1", "12");
    saveDisplay(screen, folder.filePath(QStringLiteral("form15.png")));
    control<QPushButton>(visibleWindow("Form15"), "Command2")->click();
    control<QCheckBox>(screen, "Chk15")->setChecked(false);
    QTest::qWait(300);

    openRows(screen, "Chk16", "xs2(0)", "101", "10");
    saveDisplay(screen, folder.filePath(QStringLiteral("form16.png")));
    control<QPushButton>(visibleWindow("Form16"), "Command2")->click();
    screen->close();
    return 0;
}
