// A device screen on the real serial port, TCP client and timers against a
// real Modbus slave, over TCP loopback and a pseudo-terminal pair: what the
// controller receives, byte for byte, and what the screen then shows.

#include "tests/support/LiveScreen.h"

#include "devices/Models.h"

#include <QApplication>
#include <QSerialPort>
#include <QTcpServer>

#include <memory>

// Except for the refused connection, each test starts a ModbusTestSlave, then builds a LiveScreen
// on the zarnF model and drives it through its named controls, as an operator would. The screen's
// timers send the polls on their own, so replies arrive some time after a click and are awaited
// with the QTRY macros. Checks are made at both ends: request frames, registers and coils in the
// slave; texts, lamps, hidden labels and recorded messages on the screen. The slave is declared
// before the screen and therefore outlives it.
Q_DECLARE_METATYPE(Bytes)

namespace {

using Fault = ModbusTestSlave::Fault;

// Listening on port 0 lets the system pick a free port. The number is read while the probe still
// listens; the probe then closes on return, so a connect to that port is refused. Nothing reserves
// the port afterwards, so ask for it just before use.
quint16 unusedLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    return probe.serverPort();
}

}  // namespace

// Qt Test runs the private slots in order of declaration and pairs a slot ending in _data with the
// test of the same name, so both names must change together.
class DeviceScreenLiveTest : public QObject {
    Q_OBJECT
private slots:
    void tcpCycleIsSentByteForByte();
    void rtuPollOfAnalogInputs();
    void rtuNoReplyLostToTimerJitter_data();
    void rtuNoReplyLostToTimerJitter();
    void rtuWriteOfPortAddressIsReadBack();
    void tcpRelayOnAndOff();
    void rtuExceptionReplyShowsErrorLabel();
    void tcpLateRefusalOfWriteIsTold();
    void silentControllerDropsTcpLink();
    void refusedConnectClosesPanel();
    void serialPortFailures();
    void backFreesSerialPort();
};

void DeviceScreenLiveTest::tcpCycleIsSentByteForByte()
{
    ModbusTestSlave slave{ModbusTestSlave::Tcp{}};
    slave.setHoldingRegister(2, 101);
    // Register values are shown as signed 16-bit numbers: 0x8000 must appear as -32768, not 32768.
    slave.setInputRegister(3, 0x8000);
    LiveScreen f(LiveScreen::Tcp, zarnF());
    f.setStation(QStringLiteral("9"));  // over TCP every read goes to unit 1
    connectTcp(f, slave);

    // The cycle has seven steps, so the eighth request is the first one sent again, with only its
    // transaction id changed.
    QTRY_VERIFY_WITH_TIMEOUT(slave.requestCount() >= 8, PollWait);
    // Each request its own transaction id, from 1.
    const std::vector<Bytes> expected = {
        tcpFrame(1, {3, 0, 2, 0, 7}),  tcpFrame(2, {3, 0, 26, 0, 20}), tcpFrame(3, {3, 0, 101, 0, 3}),
        tcpFrame(4, {3, 0, 80, 0, 16}), tcpFrame(5, {2, 0, 0, 0, 12}), tcpFrame(6, {1, 0, 0, 0, 8}),
        tcpFrame(7, {4, 0, 0, 0, 8}),  tcpFrame(8, {3, 0, 2, 0, 7}),
    };
    const std::vector<Bytes> sent = slave.requests();
    // Polling goes on while the test runs, so the slave may hold more than eight requests by now;
    // only the first eight are compared.
    QCOMPARE(std::vector<Bytes>(sent.begin(), sent.begin() + 8), expected);
    QTRY_COMPARE(f.text(QStringLiteral("LBAI(3)")), QStringLiteral("-32768"));
    QCOMPARE(f.text(QStringLiteral("Labelsj(0)")), QStringLiteral("101"));
    QVERIFY(f.lit(QStringLiteral("Shape2")));
    QVERIFY(!f.shown(QStringLiteral("lbl(0)")));
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

void DeviceScreenLiveTest::rtuPollOfAnalogInputs()
{
    ModbusTestSlave slave{ModbusTestSlave::Rtu{1}};
    // These values lie on both sides of the sign change: 0x7FFF stays 32767, while 0xFFFE becomes
    // -2 and 0x8000 becomes -32768.
    const std::uint16_t inputs[] = {1, 0xFFFE, 0x7FFF, 0x8000};
    for (int i = 0; i < 4; ++i)
        slave.setInputRegister(i, inputs[i]);
    LiveScreen f(LiveScreen::Rtu, zarnF());
    openSerial(f, slave);
    QCOMPARE(f.text(QStringLiteral("cmdopencom")), QStringLiteral("断开"));

    const Bytes step7 = rtuFrame(1, {4, 0, 0, 0, 8});
    // Expected frames elsewhere come from rtuFrame, so one is pinned here to literal bytes. The
    // checksum 0xCCF1 goes out low byte first, as F1 CC.
    QCOMPARE(step7, (Bytes{1, 4, 0, 0, 0, 8, 0xF1, 0xCC}));
    QTRY_VERIFY_WITH_TIMEOUT(indexOf(slave, step7) >= 0, PollWait);
    QTRY_COMPARE(f.text(QStringLiteral("LBAI(0)")), QStringLiteral("1"));
    QCOMPARE(f.text(QStringLiteral("LBAI(1)")), QStringLiteral("-2"));
    QCOMPARE(f.text(QStringLiteral("LBAI(2)")), QStringLiteral("32767"));
    QCOMPARE(f.text(QStringLiteral("LBAI(3)")), QStringLiteral("-32768"));
    // Step 7 wraps to step 1.
    QTRY_VERIFY_WITH_TIMEOUT(indexOf(slave, rtuFrame(1, {3, 0, 2, 0, 7}), indexOf(slave, step7)) >= 0, PollWait);
    // Both error labels must stay hidden during normal polling: lbcs appears when replies fail to
    // come, lbyc on an exception reply.
    QVERIFY(!f.shown(QStringLiteral("lbcs")));
    QVERIFY(!f.shown(QStringLiteral("lbyc")));
}

// The receive tick falls 10 ms before the next send tick; should jitter turn
// them round, the send tick takes the waiting reply first instead of
// discarding it. Every reply of a few hundred polls is decoded, also when the
// receive tick always comes late.
void DeviceScreenLiveTest::rtuNoReplyLostToTimerJitter_data()
{
    QTest::addColumn<int>("receiveLate");  // ms the receive tick comes after the send tick
    QTest::newRow("intervals of the baud rate") << 0;
    QTest::newRow("receive tick after the send tick") << 20;
}

void DeviceScreenLiveTest::rtuNoReplyLostToTimerJitter()
{
    QFETCH(int, receiveLate);
    ModbusTestSlave slave{ModbusTestSlave::Rtu{1}};
    // The decode lambda is copied into every step, and the shared pointer makes all the copies
    // raise the same counter.
    auto decoded = std::make_shared<int>(0);
    ModelDescriptor model = zarnF();
    // The steps are taken by reference and extended before the screen is built from the model; a
    // decoder added to a copy of the step would never run.
    for (PollStep& step : model.modelSteps)
        step.decode.push_back([decoded](const ReplyData&, ControlSink&, SharedState&) { ++*decoded; });
    LiveScreen f(LiveScreen::Rtu, model);
    f.control<QComboBox>(QStringLiteral("CB2"))->setCurrentText(QStringLiteral("57600"));
    openSerial(f, slave);
    if (receiveLate > 0) {
        auto* sendTimer = f.screen->findChild<Timer*>(QStringLiteral("Timerfs"));
        // The new interval is derived from the send timer's current one, so it must be set after
        // the port is open. With a send interval of 100 ms, the receive interval would become 120
        // ms.
        f.screen->findChild<Timer*>(QStringLiteral("Timerjs"))->setInterval(sendTimer->interval() + receiveLate);
    }

    constexpr int Polls = 150;
    QTRY_VERIFY_WITH_TIMEOUT(slave.requestCount() >= Polls, 120 * Polls * 3);
    // The same button opens and closes the port. Closing it first stops the polling, so that
    // requests and decoded replies are counted over the same span.
    f.click(QStringLiteral("cmdopencom"));
    int modelRequests = 0;
    for (const Bytes& request : slave.requests())
        modelRequests += request[1] != 3 ? 1 : 0;
    // The reply to the last request may have been on its way when the port closed.
    QVERIFY2(*decoded >= modelRequests - 1,
             qPrintable(QStringLiteral("%1 of %2 replies decoded").arg(*decoded).arg(modelRequests)));
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

void DeviceScreenLiveTest::rtuWriteOfPortAddressIsReadBack()
{
    ModbusTestSlave slave{ModbusTestSlave::Rtu{1}};
    slave.setHoldingRegister(26, 1);
    LiveScreen f(LiveScreen::Rtu, zarnF());
    openSerial(f, slave);
    QTRY_COMPARE(f.text(QStringLiteral("LbC1ADR")), QStringLiteral("1"));

    f.doubleClick(QStringLiteral("LbC1ADR"));
    QWidget* dialog = visibleWindow("formxiugaidg");
    QVERIFY(dialog);
    // The screen is disabled while the edit dialog is open and must be enabled again once Return
    // has accepted the value.
    QVERIFY(!f.screen->isEnabled());
    auto* value = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
    QCOMPARE(value->text(), QStringLiteral("1"));
    // Selecting the old text makes the typed 5 replace the 1 instead of being added to it.
    value->selectAll();
    QTest::keyClicks(value, QStringLiteral("5"));
    QTest::keyClick(value, Qt::Key_Return);
    QVERIFY(f.screen->isEnabled());

    const Bytes write = rtuFrame(1, {6, 0, 26, 0, 5});
    QTRY_VERIFY_WITH_TIMEOUT(indexOf(slave, write) >= 0, PollWait);
    const int written = indexOf(slave, write);
    // The request after the write is indexed next, so it must have arrived first. It has to be the
    // read of the 20 registers from 26, which brings the new value back to the label without
    // waiting for the rest of the cycle.
    QTRY_VERIFY(slave.requestCount() > written + 1);
    QCOMPARE(slave.requests()[written + 1], rtuFrame(1, {3, 0, 26, 0, 20}));
    QCOMPARE(slave.holdingRegister(26), 5);
    QTRY_COMPARE(f.text(QStringLiteral("LbC1ADR")), QStringLiteral("5"));
}

void DeviceScreenLiveTest::tcpRelayOnAndOff()
{
    ModbusTestSlave slave{ModbusTestSlave::Tcp{QStringLiteral("127.0.0.2")}};
    LiveScreen f(LiveScreen::Tcp, zarnF());
    f.control<QLineEdit>(QStringLiteral("Tip"))->setText(QStringLiteral("127.0.0.2"));
    f.screen->setTcpPort(slave.port());
    f.click(QStringLiteral("lianjie"));
    // The button text names the next action, not the present state: 置1 while the coil is off, 置0
    // while it is on.
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("jdz(3)")), QStringLiteral("置1"), PollWait);

    f.click(QStringLiteral("jdz(3)"));
    // Function 5 writes one coil, here coil 3: the value FF 00 switches it on, 00 00 switches it
    // off.
    QTRY_VERIFY_WITH_TIMEOUT(indexOfTcp(slave, tcpFrame(0, {5, 0, 3, 0xFF, 0})) >= 0, PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("jdz(3)")), QStringLiteral("置0"), PollWait);
    QVERIFY(f.lit(QStringLiteral("Shapejdz(3)")));
    QVERIFY(slave.coil(3));

    f.click(QStringLiteral("jdz(3)"));
    QTRY_VERIFY_WITH_TIMEOUT(indexOfTcp(slave, tcpFrame(0, {5, 0, 3, 0, 0})) >= 0, PollWait);
    QTRY_VERIFY_WITH_TIMEOUT(!f.lit(QStringLiteral("Shapejdz(3)")), PollWait);
    QVERIFY(!slave.coil(3));
}

void DeviceScreenLiveTest::rtuExceptionReplyShowsErrorLabel()
{
    ModbusTestSlave slave{ModbusTestSlave::Rtu{1}};
    LiveScreen f(LiveScreen::Rtu, zarnF());
    openSerial(f, slave);
    // Waiting for a first request makes sure that polling is under way before the faults are set.
    QTRY_VERIFY_WITH_TIMEOUT(slave.requestCount() >= 1, PollWait);
    // A reply the next send tick finds still waiting is discarded unseen, as on
    // a real line; a loaded machine may be that late once, not three times.
    slave.misbehave(Fault::exception(2), 3);
    QTRY_VERIFY_WITH_TIMEOUT(f.shown(QStringLiteral("lbyc")), PollWait);
    QCOMPARE(f.text(QStringLiteral("lbyc")), QStringLiteral("寄存器地址或CRC校验错误"));
}

// A gateway that refuses a relay write 350 ms late, after the screen's next
// reads went out: the operator is told once, and polling goes on.
void DeviceScreenLiveTest::tcpLateRefusalOfWriteIsTold()
{
    ModbusTestSlave slave{ModbusTestSlave::Tcp{}};
    // The fault is tied to function 5, so reads are still answered normally while the write is
    // being refused.
    slave.misbehaveOn(5, Fault::exception(2).late(350));
    LiveScreen f(LiveScreen::Tcp, zarnF());
    connectTcp(f, slave);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("jdz(0)")), QStringLiteral("置1"), PollWait);

    f.click(QStringLiteral("jdz(0)"));
    const QStringList refused{QStringLiteral("写入被拒绝，异常码: 02")};
    QTRY_COMPARE_WITH_TIMEOUT(f.platform.recordedMessages.texts, refused, PollWait);
    QVERIFY(!slave.coil(0));
    // Ten further requests are more than a full cycle of seven, enough for a repeated message to
    // show up in the list.
    const int seen = slave.requestCount();
    QTRY_VERIFY_WITH_TIMEOUT(slave.requestCount() >= seen + 10, PollWait);
    QCOMPARE(f.platform.recordedMessages.texts, refused);
    QVERIFY(f.lit(QStringLiteral("Shape2")));
    // The coil was never switched on, so the button must still offer 置1.
    QCOMPARE(f.text(QStringLiteral("jdz(0)")), QStringLiteral("置1"));
}

void DeviceScreenLiveTest::silentControllerDropsTcpLink()
{
    ModbusTestSlave slave{ModbusTestSlave::Tcp{}};
    // The count is set high so that no request gets a reply before the screen gives up.
    slave.misbehave(Fault::noReply(), 1000);
    LiveScreen f(LiveScreen::Tcp, zarnF());
    connectTcp(f, slave);
    // Two stages are expected: the timeout label comes first, with the link still open, and the
    // message follows when the link is dropped.
    QTRY_VERIFY_WITH_TIMEOUT(f.shown(QStringLiteral("lbcs")), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(f.platform.recordedMessages.texts, QStringList{QStringLiteral("超时太长，连接断开")},
                              8000);
    QVERIFY(!f.lit(QStringLiteral("Shape2")));
    QVERIFY(f.shown(QStringLiteral("lbl(0)")));
    // The timeout count must be back at zero after the drop, so that a later connection doesn't
    // start with old timeouts.
    QCOMPARE(int(f.state.tcpTimeoutCount), 0);
}

void DeviceScreenLiveTest::refusedConnectClosesPanel()
{
    LiveScreen f(LiveScreen::Tcp, zarnF());
    f.control<QLineEdit>(QStringLiteral("Tip"))->setText(QStringLiteral("127.0.0.1"));
    f.screen->setTcpPort(unusedLoopbackPort());
    f.click(QStringLiteral("lianjie"));
    QTRY_COMPARE(f.platform.recordedMessages.texts.size(), 1);
    // Only the fixed parts of the message are checked, since the error code and description come
    // from the failed connect.
    QVERIFY(f.platform.recordedMessages.texts.front().startsWith(QStringLiteral("错误代码: ")));
    QVERIFY(f.platform.recordedMessages.texts.front().contains(QStringLiteral(";描述:")));
    // The connect button must be usable again, or the operator could not retry.
    QVERIFY(f.control(QStringLiteral("lianjie"))->isEnabled());
    QVERIFY(!f.lit(QStringLiteral("Shape2")));
    QVERIFY(f.shown(QStringLiteral("lbl(0)")));
}

void DeviceScreenLiveTest::serialPortFailures()
{
    ModbusTestSlave slave{ModbusTestSlave::Rtu{1}};
    QSerialPort holder(slave.devicePath());
    // QSerialPort opens a port exclusively, so while holder has it the screen's own attempt on the
    // same device fails as occupied.
    QVERIFY(holder.open(QIODevice::ReadWrite));

    LiveScreen f(LiveScreen::Rtu, zarnF());
    // COM2 is mapped to the device that is already held and COM3 to a path that doesn't exist, so
    // the two clicks produce two different errors, in that order.
    QVERIFY(f.platform.mapPort(2, slave.devicePath()));
    QVERIFY(f.platform.mapPort(3, QStringLiteral("/dev/zarn-no-such-port")));
    auto* port = f.control<QComboBox>(QStringLiteral("CB1"));

    port->setCurrentText(QStringLiteral("COM2"));
    f.click(QStringLiteral("cmdopencom"));
    port->setCurrentText(QStringLiteral("COM3"));
    f.click(QStringLiteral("cmdopencom"));
    QCOMPARE(f.platform.recordedMessages.texts,
             (QStringList{QStringLiteral("错误代码: 8005;描述:串口被占用"), QStringLiteral("错误代码: 8002;描述:无效的串口")}));
    // After both failures the button must still offer to connect, and the lamp must be off.
    QCOMPARE(f.text(QStringLiteral("cmdopencom")), QStringLiteral("连接"));
    QVERIFY(!f.lit(QStringLiteral("Shape1")));
    QVERIFY(f.shown(QStringLiteral("lbl(0)")));
}

void DeviceScreenLiveTest::backFreesSerialPort()
{
    ModbusTestSlave slave{ModbusTestSlave::Rtu{1}};
    {
        LiveScreen f(LiveScreen::Rtu, zarnF());
        openSerial(f, slave);
        QTRY_VERIFY_WITH_TIMEOUT(slave.requestCount() >= 1, PollWait);
        f.click(QStringLiteral("fanhui"));
        // The screen's pointer turns null once the screen is deleted, which may happen only after
        // the click has returned, hence the wait.
        QTRY_VERIFY(f.screen.isNull());
    }
    QSerialPort next(slave.devicePath());
    // Because opening is exclusive, this succeeds only if the screen has really released the
    // device.
    QVERIFY(next.open(QIODevice::ReadWrite));
}

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the class.
QTEST_MAIN(DeviceScreenLiveTest)
#include "tst_device_screen_live.moc"
