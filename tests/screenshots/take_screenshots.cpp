// Renders the README's screenshots: the launcher, every model's screen
// polling a slave on loopback, for ZarnF also before it connects, while a
// reply is overdue, which must show the same layout, and over RTU on a pty
// pair; the generic screen polling four windows, in hex and as floats, and with its multiple write
// dialogs open over it (windows of their own: those pictures are taken of
// the display). Usage:
// take_screenshots <folder>. Run it under a real display (Xvfb) to see the
// fonts a technician sees.

#include "tests/support/LivePlatform.h"
#include "tests/support/ModbusTestSlave.h"
#include "tests/support/SampleController.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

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
    const auto save = [&](QWidget* window, const QString& name) {
        window->grab().save(folder.filePath(name + QStringLiteral(".png")));
    };

    ModbusTestSlave slave{ModbusTestSlave::Tcp{}};
    fillSampleController(slave);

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
        const auto& setup = windows[window - 1];
        generic->findChild<QLineEdit*>(QStringLiteral("Textqs%1").arg(window))->setText(QString::fromLatin1(setup.start));
        generic->findChild<QLineEdit*>(QStringLiteral("Textcd%1").arg(window))->setText(QString::fromLatin1(setup.length));
        auto* list = generic->findChild<QComboBox*>(QStringLiteral("Cbgnm%1").arg(window));
        list->setCurrentIndex(setup.entry);
        emit list->activated(setup.entry);
    }
    generic->findChild<QLineEdit*>(QStringLiteral("Tip"))->setText(QStringLiteral("127.0.0.1"));
    generic->findChild<QPushButton*>(QStringLiteral("lianjie"))->click();
    generic->findChild<QAbstractButton*>(QStringLiteral("Opt16"))->click();
    waitFor([&] { return label(generic, "xs4(1)")->text() == QLatin1String("4049H"); }, "the generic screen's replies");
    QTest::qWait(500);
    save(generic, QStringLiteral("formmodbus-hex"));
    generic->findChild<QAbstractButton*>(QStringLiteral("Opfuds"))->click();
    waitFor([&] { return label(generic, "xs4(0)")->text() == QLatin1String("3.140625"); }, "the floats");
    QTest::qWait(500);
    save(generic, QStringLiteral("formmodbus-float"));
    generic->findChild<QAbstractButton*>(QStringLiteral("Opt10"))->click();
    QTest::qWait(1000);
    saveMultipleWrite(generic, "Chk15", "lbDO1(0)", "1", "12", "Form15", folder.filePath(QStringLiteral("form15.png")));
    saveMultipleWrite(generic, "Chk16", "xs3(0)", "201", "10", "Form16", folder.filePath(QStringLiteral("form16.png")));
    delete generic;

    // ZarnF over RTU, for the serial panel's row of lists.
    ModbusTestSlave serialSlave{ModbusTestSlave::Rtu{1}};
    fillSampleController(serialSlave);
    if (!platform.mapPort(1, serialSlave.devicePath()))
        qWarning("COM1 could not be mapped to the test slave's line");
    state.protocolIsRtu = True16;
    state.deviceKey = QStringLiteral("ZarnFPLC");
    auto* serialScreen = new DeviceScreen(state, platform, zarnF());
    serialScreen->show();
    serialScreen->findChild<QPushButton*>(QStringLiteral("cmdopencom"))->click();
    waitFor([&] { return label(serialScreen, "Labelsj(0)")->text() == QLatin1String("101"); }, "the first RTU reply");
    QTest::qWait(2500);
    save(serialScreen, QStringLiteral("zarnf-rtu"));
    delete serialScreen;
    return 0;
}
