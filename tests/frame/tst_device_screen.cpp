// The frame around the poll engine: connection panels, time-outs, the
// common register map's editors and the relay buttons, on fake links.

#include "tests/support/ScreenFixture.h"

#include "devices/Models.h"

#include <QApplication>

// Lets a Bytes value be stored in a Qt Test data column and fetched again.
Q_DECLARE_METATYPE(Bytes)

namespace {

// Reads a label or a line edit by object name. A control that is absent or of another class gives
// an empty string, since qobject_cast passes null through, so a wrong name fails the comparison
// instead of crashing.
QString dialogText(QWidget* dialog, const char* control)
{
    auto* widget = dialog->findChild<QWidget*>(QString::fromLatin1(control));
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    return {};
}

// Closes visible top-level windows but leaves those named ZarnF alone.
void closeDialogs()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() != QLatin1String("ZarnF"))
            window->close();
    }
}

}  // namespace

// Each test builds its own ScreenFixture, with fake links and timers that move only when the test
// fires them. The usual path is connectLink, then sendTick or pollTo to reach a poll step, then
// reply with the bytes of an answer, after which labels, shared state and recorded messages are
// compared. The shared state belongs to the fixture and outlives the screen, which some tests use
// to open or inspect things after the screen is gone.
class DeviceScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each row, also when a check has ended the test early, so a dialog left open is
    // not found by visibleWindow in the next row.
    void cleanup() { closeDialogs(); }

    void opensWithPanelOfProtocol_data();
    void opensWithPanelOfProtocol();
    void serialOpenUsesPanelTexts_data();
    void serialOpenUsesPanelTexts();
    void serialOpenFailures_data();
    void serialOpenFailures();
    void serialCloseRestoresPanel();
    void rtuTimeoutOnlyShows();
    void sixthTcpTimeoutDisconnects();
    void linkWaitGivesUpAfterSixTicks();
    void linkErrorDisconnectsBeforeMessage();
    void connectWhileConnectingDoesNothing();
    void backLeavesAndResetsTimeoutCount();
    void relayButtonStagesCoilWrite_data();
    void relayButtonStagesCoilWrite();
    void editorsPresetTheirDialog_data();
    void editorsPresetTheirDialog();
    void editorWriteIsReadBack();
    void firmwareVersionHasNoEditor();
    void stationTextOfAWrite_data();
    void stationTextOfAWrite();
    void writesRefusedWhileNotPolling_data();
    void writesRefusedWhileNotPolling();
    void portSettingsNeedAReadOnThisLink_data();
    void portSettingsNeedAReadOnThisLink();
    void commonRegisterMapDecoding();
};

// The intervals are listed in the order Timerfs, Timerjs, Timercs, Timerljcs, which the test below
// has to follow. The RTU caption also names CRC errors; a TCP frame carries no CRC.
void DeviceScreenTest::opensWithPanelOfProtocol_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("errorCaption");
    QTest::addColumn<QList<int>>("intervals");
    QTest::newRow("rtu") << int(ScreenFixture::Rtu) << QStringLiteral("寄存器地址或CRC校验错误")
                         << QList<int>{300, 280, 2000, 1000};
    QTest::newRow("tcp") << int(ScreenFixture::Tcp) << QStringLiteral("寄存器地址错误")
                         << QList<int>{100, 90, 1000, 1000};
}

// State before any connection: one of the two link panels is shown, the time-out and error labels
// are hidden, lbl(0) is visible, kaishi is disabled and none of the four timers runs.
void DeviceScreenTest::opensWithPanelOfProtocol()
{
    QFETCH(int, protocol);
    QFETCH(QString, errorCaption);
    QFETCH(QList<int>, intervals);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnF());
    QCOMPARE(f.screen->windowTitle(), QStringLiteral("ZarnFPLC 通讯测试"));
    QCOMPARE(f.shown(QStringLiteral("Framechuankou")), protocol == ScreenFixture::Rtu);
    QCOMPARE(f.shown(QStringLiteral("Framewangkou")), protocol == ScreenFixture::Tcp);
    QCOMPARE(f.text(QStringLiteral("lbyc")), errorCaption);
    QCOMPARE(f.text(QStringLiteral("Label1")), QStringLiteral("ZarnF  IP地址:"));
    QVERIFY(f.shown(QStringLiteral("lbl(0)")));
    QVERIFY(!f.shown(QStringLiteral("lbcs")));
    QVERIFY(!f.shown(QStringLiteral("lbyc")));
    QVERIFY(!f.control(QStringLiteral("kaishi"))->isEnabled());
    const QList<int> actual = {f.timer("Timerfs").interval(), f.timer("Timerjs").interval(),
                               f.timer("Timercs").interval(), f.timer("Timerljcs").interval()};
    QCOMPARE(actual, intervals);
    for (const char* name : {"Timerfs", "Timerjs", "Timercs", "Timerljcs"})
        QVERIFY(!f.timer(name).isRunning());
}

// The baud rate picks the intervals of Timerfs and Timerjs: 150 and 140 at 19200, 250 and 240 at
// 9600, 120 and 110 at 38400 and 57600. Timercs stays at 2000.
void DeviceScreenTest::serialOpenUsesPanelTexts_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("baud");
    QTest::addColumn<int>("portNumber");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QList<int>>("intervals");
    QTest::newRow("design values") << "COM1" << "19200" << 1 << "19200,E,8,1" << QList<int>{150, 140, 2000};
    QTest::newRow("COM10 9600") << "COM10" << "9600" << 10 << "9600,E,8,1" << QList<int>{250, 240, 2000};
    QTest::newRow("COM3 38400") << "COM3" << "38400" << 3 << "38400,E,8,1" << QList<int>{120, 110, 2000};
    QTest::newRow("57600") << "COM2" << "57600" << 2 << "57600,E,8,1" << QList<int>{120, 110, 2000};
    // A typed rate without intervals of its own still opens the port with that rate and keeps 300
    // and 280, the values the RTU screen starts with.
    QTest::newRow("typed 4800 keeps design") << "COM1" << "4800" << 1 << "4800,E,8,1" << QList<int>{300, 280, 2000};
}

// Parity, data bits and stop bits are fixed as E,8,1; only port and rate come from the panel. The
// port number is the number behind COM.
void DeviceScreenTest::serialOpenUsesPanelTexts()
{
    QFETCH(QString, port);
    QFETCH(QString, baud);
    QFETCH(int, portNumber);
    QFETCH(QString, settings);
    QFETCH(QList<int>, intervals);
    ScreenFixture f(ScreenFixture::Rtu, zarnF());
    f.control<QComboBox>(QStringLiteral("CB1"))->setCurrentText(port);
    f.control<QComboBox>(QStringLiteral("CB2"))->setCurrentText(baud);
    f.click(QStringLiteral("cmdopencom"));

    QCOMPARE(f.serial().portNumber, portNumber);
    QCOMPARE(f.serial().settings, settings);
    QVERIFY(f.serial().isOpen());
    QCOMPARE(f.text(QStringLiteral("cmdopencom")), QStringLiteral("断开"));
    QVERIFY(f.lit(QStringLiteral("Shape1")));
    QVERIFY(!f.shown(QStringLiteral("lbl(0)")));
    QCOMPARE(f.text(QStringLiteral("kaishi")), QStringLiteral("停止通讯"));
    // The port choice is locked while the link is open, but the station box stays editable, since
    // the station can change without reopening the port.
    QVERIFY(!f.control(QStringLiteral("CB1"))->isEnabled());
    QVERIFY(f.control(QStringLiteral("TextID"))->isEnabled());
    const QList<int> actual = {f.timer("Timerfs").interval(), f.timer("Timerjs").interval(),
                               f.timer("Timercs").interval()};
    QCOMPARE(actual, intervals);
    QVERIFY(f.timer("Timerfs").isRunning());
}

void DeviceScreenTest::serialOpenFailures_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("message");
    // For 8002 and 8005 the screen shows a text of its own, so the x from the link must not
    // appear. The row with 8010 shows the link's text as it is.
    QTest::newRow("invalid port") << Failure{8002, "x"} << "COM1" << QStringLiteral("错误代码: 8002;描述:无效的串口");
    QTest::newRow("port in use") << Failure{8005, "x"} << "COM1" << QStringLiteral("错误代码: 8005;描述:串口被占用");
    QTest::newRow("other") << Failure{8010, QStringLiteral("硬件错误")} << "COM1"
                           << QStringLiteral("错误代码: 8010;描述:硬件错误");
    // From here on the fake link is given no failure. The message comes from the port text alone:
    // no number at all is a type mismatch, a number that names no port is error 8002.
    QTest::newRow("no number after COM") << Failure{} << "COMx" << QStringLiteral("错误代码: 13;描述:类型不匹配");
    // Numbers that name no port, whatever their size.
    const QString invalid = QStringLiteral("错误代码: 8002;描述:无效的串口");
    QTest::newRow("COM0") << Failure{} << "COM0" << invalid;
    QTest::newRow("COM-1") << Failure{} << "COM-1" << invalid;
    // The smallest 32-bit integer, followed by the first number above the largest one and by one
    // beyond 64 bits. They must give the same message as COM0 and not an overflow.
    QTest::newRow("COM-2147483648") << Failure{} << "COM-2147483648" << invalid;
    QTest::newRow("COM2147483648") << Failure{} << "COM2147483648" << invalid;
    QTest::newRow("COM99999999999999999999") << Failure{} << "COM99999999999999999999" << invalid;
}

// A failed opening leaves the panel as it was: the button still offers to connect, the lamp is
// dark, lbl(0) is shown and no polling timer runs.
void DeviceScreenTest::serialOpenFailures()
{
    QFETCH(Failure, failure);
    QFETCH(QString, port);
    QFETCH(QString, message);
    ScreenFixture f(ScreenFixture::Rtu, zarnF());
    // Failure number 0 stands for no failure, so the fake link keeps its normal behaviour in those
    // rows.
    if (failure.number)
        f.serial().openFailure = failure;
    f.control<QComboBox>(QStringLiteral("CB1"))->setCurrentText(port);
    f.click(QStringLiteral("cmdopencom"));

    QCOMPARE(f.platform.recordedMessages.texts, QStringList{message});
    QCOMPARE(f.text(QStringLiteral("cmdopencom")), QStringLiteral("连接"));
    QVERIFY(!f.serial().isOpen());
    QVERIFY(!f.lit(QStringLiteral("Shape1")));
    QVERIFY(f.shown(QStringLiteral("lbl(0)")));
    for (const char* name : {"Timerfs", "Timerjs", "Timercs"})
        QVERIFY(!f.timer(name).isRunning());
}

// The button that opened the port closes it too. A time-out is shown first, so that closing has a
// time-out label to clear.
void DeviceScreenTest::serialCloseRestoresPanel()
{
    ScreenFixture f(ScreenFixture::Rtu, zarnF());
    f.connectLink();
    f.sendTick();
    f.timer("Timercs").fire();
    QVERIFY(f.shown(QStringLiteral("lbcs")));

    f.click(QStringLiteral("cmdopencom"));
    QVERIFY(!f.serial().isOpen());
    QCOMPARE(f.text(QStringLiteral("cmdopencom")), QStringLiteral("连接"));
    QCOMPARE(f.text(QStringLiteral("kaishi")), QStringLiteral("开始通讯"));
    QVERIFY(!f.shown(QStringLiteral("lbcs")));
    QVERIFY(f.shown(QStringLiteral("lbl(0)")));
    QVERIFY(f.control(QStringLiteral("CB1"))->isEnabled());
    for (const char* name : {"Timerfs", "Timerjs", "Timercs"})
        QVERIFY(!f.timer(name).isRunning());
}

void DeviceScreenTest::rtuTimeoutOnlyShows()
{
    ScreenFixture f(ScreenFixture::Rtu, zarnF());
    f.connectLink();
    f.sendTick();
    // Eight time-outs are more than the six that end a TCP link. Over RTU they only show the
    // label: the port stays open and no message appears.
    for (int i = 0; i < 8; ++i)
        f.timer("Timercs").fire();
    QVERIFY(f.shown(QStringLiteral("lbcs")));
    QVERIFY(f.serial().isOpen());
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

// Five time-outs in a row keep the link, the sixth closes it with a message. The counter lives in
// the shared state and must be back at 0, or the next connection would start with fewer time-outs
// left.
void DeviceScreenTest::sixthTcpTimeoutDisconnects()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    f.connectLink();
    f.sendTick();
    for (int i = 0; i < 5; ++i)
        f.timer("Timercs").fire();
    QVERIFY(f.shown(QStringLiteral("lbcs")));
    QCOMPARE(f.tcp().state(), TcpLink::Connected);

    f.timer("Timercs").fire();
    QCOMPARE(f.platform.recordedMessages.texts, QStringList{QStringLiteral("超时太长，连接断开")});
    QCOMPARE(f.tcp().state(), TcpLink::Closed);
    QCOMPARE(int(f.state.tcpTimeoutCount), 0);
    QVERIFY(!f.timer("Timerfs").isRunning());
    QVERIFY(f.shown(QStringLiteral("lbl(0)")));
}

// While a connection is being made, Timerljcs counts the wait. Five ticks pass in silence; the
// sixth gives up, closes the link, enables the button and clears the count for the next attempt.
void DeviceScreenTest::linkWaitGivesUpAfterSixTicks()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    f.control<QLineEdit>(QStringLiteral("Tip"))->setText(QStringLiteral("127.0.0.9"));
    // Set before the click, which passes host and port on to the link.
    f.screen->setTcpPort(1502);
    f.click(QStringLiteral("lianjie"));
    QCOMPARE(f.tcp().host, QStringLiteral("127.0.0.9"));
    QCOMPARE(f.tcp().port, 1502);
    QVERIFY(!f.control(QStringLiteral("lianjie"))->isEnabled());

    for (int i = 0; i < 5; ++i)
        f.timer("Timerljcs").fire();
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
    f.timer("Timerljcs").fire();
    QCOMPARE(f.platform.recordedMessages.texts, QStringList{QStringLiteral("连接超时，请检查IP设置或者连线")});
    QCOMPARE(f.tcp().state(), TcpLink::Closed);
    QVERIFY(f.control(QStringLiteral("lianjie"))->isEnabled());
    QVERIFY(!f.timer("Timerljcs").isRunning());
    QCOMPARE(int(f.state.connectWaitTicks), 0);
}

void DeviceScreenTest::linkErrorDisconnectsBeforeMessage()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    f.connectLink();
    f.sendTick();
    // The real message box blocks while timers tick: polling must be over by then.
    bool stoppedWhenShown = false;
    // Samples the timer and the link at the moment the message appears. Checking them after fail()
    // would not show which came first.
    f.platform.recordedMessages.onShow = [&](const QString&) {
        stoppedWhenShown = !f.timer("Timerfs").isRunning() && f.tcp().state() == TcpLink::Closed;
    };
    f.tcp().fail(10061, QStringLiteral("Connection refused"));
    QCOMPARE(f.platform.recordedMessages.texts, QStringList{QStringLiteral("错误代码: 10061;描述:Connection refused")});
    QVERIFY(stoppedWhenShown);
    QVERIFY(f.control(QStringLiteral("lianjie"))->isEnabled());
    QVERIFY(!f.lit(QStringLiteral("Shape2")));
    QVERIFY(f.shown(QStringLiteral("lbl(0)")));
}

void DeviceScreenTest::connectWhileConnectingDoesNothing()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    f.click(QStringLiteral("lianjie"));
    f.timer("Timerljcs").fire();
    // The button is disabled then; the handler ignores a link that is not closed anyway.
    f.control(QStringLiteral("lianjie"))->setEnabled(true);
    f.click(QStringLiteral("lianjie"));
    // The one wait tick is still counted after the second click, so that click left the running
    // attempt alone.
    QCOMPARE(int(f.state.connectWaitTicks), 1);
}

// The time-out count and the list of open screens outlive the screen, so leaving has to clean up
// both. One time-out is counted first, to make the reset visible.
void DeviceScreenTest::backLeavesAndResetsTimeoutCount()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    f.connectLink();
    f.sendTick();
    f.timer("Timercs").fire();
    QCOMPARE(int(f.state.tcpTimeoutCount), 1);
    QVERIFY(f.state.openScreens.contains(QStringLiteral("ZarnFPLC")));
    f.click(QStringLiteral("fanhui"));
    // The screen is deleted some time after the click, and the state is checked only when it is
    // gone.
    QTRY_VERIFY(f.screen.isNull());
    QCOMPARE(int(f.state.tcpTimeoutCount), 0);
    QVERIFY(!f.state.openScreens.contains(QStringLiteral("ZarnFPLC")));
}

// Function 5 writes one coil: here number 3, with FF 00 for on and 00 00 for off. Over TCP the
// same six bytes follow a header with length 6 and have no CRC.
void DeviceScreenTest::relayButtonStagesCoilWrite_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("lampLit");
    QTest::addColumn<Bytes>("request");
    QTest::newRow("rtu off to on") << int(ScreenFixture::Rtu) << false << withCrc({1, 5, 0, 3, 0xFF, 0});
    QTest::newRow("rtu on to off") << int(ScreenFixture::Rtu) << true << withCrc({1, 5, 0, 3, 0, 0});
    QTest::newRow("tcp off to on") << int(ScreenFixture::Tcp) << false << Bytes{0, 0, 0, 0, 0, 6, 1, 5, 0, 3, 0xFF, 0};
}

void DeviceScreenTest::relayButtonStagesCoilWrite()
{
    QFETCH(int, protocol);
    QFETCH(bool, lampLit);
    QFETCH(Bytes, request);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnF());
    // Over TCP the unit is always 1, whatever the station box holds.
    f.setStation(f.state.isRtu() ? QStringLiteral("1") : QStringLiteral("7"));
    f.connectLink();
    // Step 6 reads the relay states. The first argument of readReply is the function code, 1 for
    // coils; 0x08 has only bit 3 set and lights only the lamp of relay 3.
    f.pollTo(6);
    f.reply(readReply(1, {lampLit ? std::uint8_t(0x08) : std::uint8_t(0)}));
    QCOMPARE(f.lit(QStringLiteral("Shapejdz(3)")), lampLit);
    // The caption names the value that a click would write, the opposite of the lamp.
    QCOMPARE(f.text(QStringLiteral("jdz(3)")), lampLit ? QStringLiteral("置0") : QStringLiteral("置1"));

    f.click(QStringLiteral("jdz(3)"));
    QCOMPARE(f.state.requestFrame, request);
    // Step 5 comes before the relay read at step 6, so the new state is read back after the write.
    // The poll step itself jumps to the staged write, which the next send tick sends.
    QCOMPARE(f.state.stagedResumeStep, 5);
    QCOMPARE(f.state.pollStep, StagedWriteStep);
    QVERIFY(f.screen->isEnabled());
}

// Addresses follow from the control's index: Labelsj(i) is register 2 + i, so 6 gives 8, and
// LabelIP(k) is 80 + k, so 15 gives 95. The resume step is one below the step that reads the
// register: 0 for the clock, 1 for addresses and outputs, 2 for port settings, 3 for the network.
void DeviceScreenTest::editorsPresetTheirDialog_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("resumeStep");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("year") << "Labelsj(1)" << "formxiugaidg" << 3 << 0 << QStringLiteral("年:");
    QTest::newRow("second") << "Labelsj(6)" << "formxiugaidg" << 8 << 0 << QStringLiteral("秒:");
    QTest::newRow("port 1 address") << "LbC1ADR" << "formxiugaidg" << 26 << 1 << QStringLiteral("串口1地址:");
    QTest::newRow("port 3 address") << "LbC3ADR" << "formxiugaidg" << 28 << 1 << QStringLiteral("串口3地址:");
    QTest::newRow("subnet octet 3") << "LabelIP(6)" << "formxiugaidg" << 86 << 3 << QStringLiteral("子网掩码:3");
    QTest::newRow("gateway octet 4") << "LabelIP(15)" << "formxiugaidg" << 95 << 3 << QStringLiteral("网关地址:4");
    QTest::newRow("port 2 settings") << "LBC2bps" << "Formbps" << 102 << 2 << QStringLiteral("PLC串口2波特率设置");
    QTest::newRow("AO0 value") << "LBAO1" << "formxiugaidg" << 42 << 1 << QStringLiteral("AO0输出");
    QTest::newRow("AO1 range") << "LBAOSZ2" << "AOpeizhi" << 45 << 1 << QStringLiteral("AO1输出配置选择");
}

void DeviceScreenTest::editorsPresetTheirDialog()
{
    QFETCH(QString, control);
    QFETCH(QString, dialog);
    QFETCH(int, address);
    QFETCH(int, resumeStep);
    QFETCH(QString, prompt);
    ScreenFixture f(ScreenFixture::Rtu, zarnF());
    f.setStation(QStringLiteral("12"));
    f.connectLink();
    f.pollTo(3);
    // The port settings editor opens only after the three words were read from this station, so
    // step 3 is answered in each row, with station 12 as the sender. The third word, 0x90 0x08,
    // becomes 0x9008.
    f.reply(readReply(3, {0x10, 0x06, 0xD0, 0x07, 0x90, 0x08}), 12);
    QCOMPARE(f.state.serialConfigWords, (std::array<std::int32_t, 3>{0x1006, 0xD007, 0x9008}));
    f.doubleClick(control);

    QWidget* window = visibleWindow(dialog.toLatin1().constData());
    QVERIFY(window);
    QVERIFY(!f.screen->isEnabled());
    QCOMPARE(int(f.state.pendingAddress), address);
    QCOMPARE(int(f.state.resumeStepPreset), resumeStep);
    QCOMPARE(int(f.state.pendingStation), 12);
    // Formbps shows the port in its title, the other dialogs in Label1. The double click on port 2
    // must preset the second word, 0xD007.
    if (dialog == QLatin1String("Formbps")) {
        QCOMPARE(window->windowTitle(), prompt);
        QCOMPARE(f.state.serialConfigPreset, 0xD007);
    } else {
        QCOMPARE(dialogText(window, "Label1"), prompt);
    }
    if (dialog == QLatin1String("formxiugaidg"))
        QCOMPARE(dialogText(window, "Text1"), f.text(control));

    window->close();
    QVERIFY(f.screen->isEnabled());
}

// Follows one write through the whole cycle: edit, staged frame, sent frame, the read that follows
// and the label it updates.
void DeviceScreenTest::editorWriteIsReadBack()
{
    ScreenFixture f(ScreenFixture::Rtu, zarnF());
    f.connectLink();
    f.pollTo(4);
    f.doubleClick(QStringLiteral("LbC1ADR"));
    auto* dialog = visibleWindow("formxiugaidg");
    QVERIFY(dialog);
    auto* value = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
    value->selectAll();
    QTest::keyClicks(value, QStringLiteral("5"));
    QTest::keyClick(value, Qt::Key_Return);
    QVERIFY(f.screen->isEnabled());

    // Polling stood at step 4, but the staged write goes out first. The tick after it reads 20
    // registers from 26 on, because the resume step 1 leads to step 2.
    f.sendTick();
    QCOMPARE(f.lastRequest(), withCrc({1, 6, 0, 26, 0, 5}));
    f.sendTick();
    QCOMPARE(f.lastRequest(), withCrc({1, 3, 0, 26, 0, 20}));
    // 20 registers of two bytes each, high byte first, so data[1] is the low byte of register 26.
    Bytes data(40, 0);
    data[1] = 5;
    f.reply(readReply(3, data));
    QCOMPARE(f.text(QStringLiteral("LbC1ADR")), QStringLiteral("5"));
}

// Labelsj(0) is filled by the same read as the clock labels but, unlike them, must open no dialog
// on a double click and leave the screen enabled.
void DeviceScreenTest::firmwareVersionHasNoEditor()
{
    ScreenFixture f(ScreenFixture::Rtu, zarnF());
    f.doubleClick(QStringLiteral("Labelsj(0)"));
    QVERIFY(f.screen->isEnabled());
    QVERIFY(!visibleWindow("formxiugaidg"));
}

void DeviceScreenTest::stationTextOfAWrite_data()
{
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("message");  // empty: the write goes to this station
    QTest::addColumn<int>("stationByte");
    const QString mismatch = QStringLiteral("错误代码: 13;描述:类型不匹配");
    // A station has to fit one byte, so 300 is an overflow. Text without a number is a type
    // mismatch and must not be taken for 0, the broadcast address.
    QTest::newRow("300") << "300" << QStringLiteral("错误代码: 6;描述:溢出") << 0;
    // A slip must not reach every controller on the line.
    QTest::newRow("empty") << "" << mismatch << 0;
    QTest::newRow("letters") << "ab" << mismatch << 0;
    QTest::newRow("minus only") << "-" << mismatch << 0;
    // Broadcast is allowed when the 0 was really typed.
    QTest::newRow("typed 0 is broadcast") << "0" << QString() << 0;
    QTest::newRow("7") << "7" << QString() << 7;
}

// Editors and relay buttons over RTU: the station box decides where a write goes.
void DeviceScreenTest::stationTextOfAWrite()
{
    QFETCH(QString, station);
    QFETCH(QString, message);
    QFETCH(int, stationByte);
    ScreenFixture f(ScreenFixture::Rtu, zarnF());
    f.connectLink();
    f.pollTo(7);
    f.setStation(station);

    f.doubleClick(QStringLiteral("Labelsj(1)"));
    QWidget* dialog = visibleWindow("formxiugaidg");
    // The dialog and the message exclude each other: a bad station keeps the editor from opening
    // at all, before a value could be typed.
    QCOMPARE(dialog != nullptr, message.isEmpty());
    if (dialog) {
        QCOMPARE(int(f.state.pendingStation), stationByte);
        // Closing enables the screen again, without which the relay button below could not be
        // clicked.
        dialog->close();
    }
    f.click(QStringLiteral("jdz(0)"));
    if (message.isEmpty()) {
        QVERIFY(f.platform.recordedMessages.texts.isEmpty());
        QCOMPARE(f.state.requestFrame, withCrc({std::uint8_t(stationByte), 5, 0, 0, 0xFF, 0}));
        QCOMPARE(f.state.pollStep, StagedWriteStep);
    } else {
        // One message for the double click and one for the relay button. The poll step is still 7,
        // so nothing was staged.
        QCOMPARE(f.platform.recordedMessages.texts, (QStringList{message, message}));
        QCOMPARE(f.state.pollStep, 7);
        QVERIFY(f.screen->isEnabled());
    }
}

// Only TCP has a row for connecting, because a serial port is open or has failed as soon as the
// click returns.
void DeviceScreenTest::writesRefusedWhileNotPolling_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("how");
    for (const int protocol : {int(ScreenFixture::Rtu), int(ScreenFixture::Tcp)}) {
        const char* name = protocol == ScreenFixture::Rtu ? "rtu" : "tcp";
        QTest::addRow("%s never connected", name) << protocol << "never";
        QTest::addRow("%s disconnected", name) << protocol << "disconnected";
    }
    QTest::newRow("tcp connecting") << int(ScreenFixture::Tcp) << "connecting";
}

// No send tick would send it, and the next start of polling would drop it.
void DeviceScreenTest::writesRefusedWhileNotPolling()
{
    QFETCH(int, protocol);
    QFETCH(QString, how);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnF());
    if (how == QLatin1String("connecting")) {
        f.click(QStringLiteral("lianjie"));
    } else if (how != QLatin1String("never")) {
        f.connectLink();
        f.pollTo(3);
        // The port words are read before the link is closed, so that the refusal below is due to
        // the closed link and not to settings that were never read.
        f.reply(readReply(3, {0x10, 0x06, 0xD0, 0x07, 0x90, 0x08}));
        // Over RTU the same button opens and closes the link; TCP has a separate one to
        // disconnect.
        f.click(f.state.isRtu() ? QStringLiteral("cmdopencom") : QStringLiteral("duankai"));
    }
    QVERIFY(!f.timer("Timerfs").isRunning());
    const std::uint8_t stepBefore = f.state.pollStep;

    const QStringList editors = {"Labelsj(1)", "LbC1ADR", "LBC1bps", "LabelIP(0)", "LBAO1", "LBAOSZ1"};
    for (const QString& editor : editors)
        f.doubleClick(editor);
    f.click(QStringLiteral("jdz(2)"));
    // Six editors and one relay button give seven copies of the same message.
    QCOMPARE(f.platform.recordedMessages.texts, QStringList(editors.size() + 1, QStringLiteral("未连接，无法写入")));
    for (const char* dialog : {"formxiugaidg", "Formbps", "AOpeizhi"})
        QVERIFY(!visibleWindow(dialog));
    QVERIFY(f.screen->isEnabled());
    // A staged write would have moved the poll step, so an equal step means that none is waiting.
    QCOMPARE(f.state.pollStep, stepBefore);
    QVERIFY(f.state.requestFrame.empty() || f.state.requestFrame[1] != 5);
}

// Each row but the first leaves words from elsewhere in the shared state. Another station exists
// only over RTU, since TCP requests go to unit 1 whatever the station box holds.
void DeviceScreenTest::portSettingsNeedAReadOnThisLink_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("before");  // what left the words already in the shared state
    for (const int protocol : {int(ScreenFixture::Rtu), int(ScreenFixture::Tcp)}) {
        const char* name = protocol == ScreenFixture::Rtu ? "rtu" : "tcp";
        QTest::addRow("%s program start", name) << protocol << "program start";
        QTest::addRow("%s an earlier link", name) << protocol << "earlier link";
        QTest::addRow("%s an earlier opening", name) << protocol << "earlier opening";
    }
    QTest::newRow("rtu another station") << int(ScreenFixture::Rtu) << "another station";
}

// Formbps writes the whole word back: from this controller's word, never
// from one read before the link was opened, by an earlier screen, or from
// another station on the line.
void DeviceScreenTest::portSettingsNeedAReadOnThisLink()
{
    QFETCH(int, protocol);
    QFETCH(QString, before);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnF());
    // Reads 0x9008 for the three ports. The shared state then holds words that look usable, and
    // the editor has to refuse them for where they came from.
    if (before != QLatin1String("program start")) {
        f.connectLink();
        f.pollTo(3);
        f.reply(readReply(3, {0x90, 0x08, 0x90, 0x08, 0x90, 0x08}));
        QCOMPARE(f.state.serialConfigWords, (std::array<std::int32_t, 3>{0x9008, 0x9008, 0x9008}));
    }
    if (before == QLatin1String("earlier link")) {
        f.click(f.state.isRtu() ? QStringLiteral("cmdopencom") : QStringLiteral("duankai"));
    } else if (before == QLatin1String("earlier opening")) {
        f.screen->close();
        // The old screen must be gone before a new one takes its place on the same state. The poll
        // steps are then put back to 0 by hand, while the words stay.
        QTRY_VERIFY(!f.screen);
        f.state.pollStep = f.state.stepInFlight = f.state.resumeStepPreset = 0;
        f.screen = new DeviceScreen(f.state, f.platform, zarnF());
        f.screen->show();
    }
    const std::uint8_t station = before == QLatin1String("another station") ? 2 : 1;
    // For another station the link stays open and only the station box changes; the other rows
    // connect anew.
    if (station == 2)
        f.setStation(QStringLiteral("2"));
    else
        f.connectLink();
    const QString notRead = QStringLiteral("尚未读取当前设置，请连接并等待数据刷新后再修改");
    f.doubleClick(QStringLiteral("LBC1bps"));
    QCOMPARE(f.platform.recordedMessages.texts, QStringList{notRead});
    QVERIFY(!visibleWindow("Formbps"));
    QVERIFY(f.screen->isEnabled());

    // A step-3 reply that is not decoded reads nothing.
    f.pollTo(3);
    // Two words instead of three. The reply is ignored as a whole, so port 2 is refused as well,
    // which makes the second message.
    f.reply(readReply(3, {0x10, 0x01, 0x10, 0x01}), station);
    f.doubleClick(QStringLiteral("LBC2bps"));
    QCOMPARE(f.platform.recordedMessages.texts.size(), 2);

    f.pollTo(3);
    // A full reply from the current station unlocks the editor, and port 2 gets its new word
    // 0xD007 instead of the old 0x9008. The third word, 0, is no valid setting but does not hold
    // up the others.
    f.reply(readReply(3, {0x10, 0x06, 0xD0, 0x07, 0x00, 0x00}), station);
    f.doubleClick(QStringLiteral("LBC2bps"));
    QWidget* dialog = visibleWindow("Formbps");
    QVERIFY(dialog);
    QCOMPARE(f.state.serialConfigPreset, 0xD007);
    QCOMPARE(f.platform.recordedMessages.texts.size(), 2);
    dialog->close();
}

void DeviceScreenTest::commonRegisterMapDecoding()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    f.connectLink();
    f.sendTick();
    // Seven registers, high byte first: 0x07EA is 2026, and 0xFFFF is shown as -1 because the
    // values are signed.
    f.reply(readReply(3, {0, 101, 0x07, 0xEA, 0, 12, 0, 26, 0, 23, 0, 59, 0xFF, 0xFF}));
    const QStringList clock = {"101", "2026", "12", "26", "23", "59", "-1"};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(f.text(element(QStringLiteral("Labelsj"), i)), clock[i]);

    // Two ticks lead from step 1 to step 3; step 2 is left without an answer.
    f.sendTick();
    f.sendTick();
    // 0x1F06 is shown as 9600,NONE although bits 8 to 11 are set, since only the top and the low
    // four bits count. The state keeps the word as it came, and 0, which has no parity, is shown
    // as a setting error.
    f.reply(readReply(3, {0x1F, 0x06, 0xD0, 0x07, 0, 0}));
    QCOMPARE(f.text(QStringLiteral("LBC1bps")), QStringLiteral("9600,NONE,8,1"));
    QCOMPARE(f.text(QStringLiteral("LBC2bps")), QStringLiteral("19200,EVEN,8,1"));
    QCOMPARE(f.text(QStringLiteral("LBC3bps")), QStringLiteral("设置错误"));
    QCOMPARE(f.state.serialConfigWords, (std::array<std::int32_t, 3>{0x1F06, 0xD007, 0}));

    f.sendTick();
    // Sixteen registers with the values 1 to 16, so LabelIP(k) must show k + 1 and a shift by one
    // register would be seen.
    Bytes network;
    for (int k = 0; k < 16; ++k)
        network.insert(network.end(), {0, std::uint8_t(k + 1)});
    f.reply(readReply(3, network));
    QCOMPARE(f.text(QStringLiteral("LabelIP(0)")), QStringLiteral("1"));
    QCOMPARE(f.text(QStringLiteral("LabelIP(15)")), QStringLiteral("16"));

    // A step-3 reply of the wrong size is not decoded.
    f.pollTo(3);
    // Decoding 0x1001 would change the rate shown for port 1, so the old text proves that the
    // short reply was dropped.
    f.reply(readReply(3, {0x10, 0x01, 0x10, 0x01}));
    QCOMPARE(f.text(QStringLiteral("LBC1bps")), QStringLiteral("9600,NONE,8,1"));
}

QTEST_MAIN(DeviceScreenTest)
#include "tst_device_screen.moc"
