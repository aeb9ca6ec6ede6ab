// The generic screen on the real serial port, TCP client and timers against
// a real Modbus slave, over TCP loopback and a pseudo-terminal pair: four
// windows reading coils, inputs, holding and input registers show every
// value as the slave holds it, and a slave slower than the send interval
// never has one window's values shown under another's addresses.

#include "modbus_screen/ModbusScreen.h"

#include "tests/support/LiveLinks.h"
#include "tests/support/LivePlatform.h"
#include "tests/support/ModbusTestSlave.h"
#include "tests/support/ScreenFixture.h"

#include <QComboBox>
#include <QElapsedTimer>

namespace {

using LiveScreen = BasicScreenFixture<LivePlatform, ModbusScreen>;
using Fault = ModbusTestSlave::Fault;

constexpr int PollWait = 8000;

// A window's start, length and function-code entry (0 coils .. 3 input registers).
struct WindowSetup {
    int start;
    int length;
    int entry;
};

const WindowSetup FourWindows[] = {{1, 10, 0}, {21, 16, 1}, {101, 60, 2}, {1, 30, 3}};

void fillSlave(ModbusTestSlave& slave)
{
    for (int i = 0; i < 10; ++i)
        slave.setCoil(i, i % 3 == 0);
    for (int i = 20; i < 36; ++i)
        slave.setDiscreteInput(i, i % 2 == 1);
    for (int i = 100; i < 160; ++i)
        slave.setHoldingRegister(i, static_cast<std::uint16_t>(i * 1000 + 7));
    for (int i = 0; i < 30; ++i)
        slave.setInputRegister(i, static_cast<std::uint16_t>(0xFFFF - i));
}

void setUpWindows(LiveScreen& f, const WindowSetup* windows, int count)
{
    for (int window = 1; window <= count; ++window) {
        if (window > 1)
            f.click(QStringLiteral("cmdzj"));
        const WindowSetup& setup = windows[window - 1];
        f.control<QLineEdit>(QStringLiteral("Textqs%1").arg(window))->setText(QString::number(setup.start));
        f.control<QLineEdit>(QStringLiteral("Textcd%1").arg(window))->setText(QString::number(setup.length));
        auto* list = f.control<QComboBox>(QStringLiteral("Cbgnm%1").arg(window));
        list->setCurrentIndex(setup.entry);
        emit list->activated(setup.entry);
    }
}

// Every cell of the four windows shows what the slave holds.
bool showsTheSlave(const LiveScreen& f, const ModbusTestSlave& slave)
{
    for (int i = 0; i < 10; ++i) {
        if (f.lit(element(QStringLiteral("zsd1"), i)) != slave.coil(i))
            return false;
    }
    for (int i = 0; i < 16; ++i) {
        if (f.lit(element(QStringLiteral("zsd2"), i)) != slave.discreteInput(20 + i))
            return false;
    }
    for (int i = 0; i < 60; ++i) {
        const auto value = static_cast<std::int16_t>(slave.holdingRegister(100 + i));
        if (f.text(element(QStringLiteral("xs3"), i)) != QString::number(value))
            return false;
    }
    for (int i = 0; i < 30; ++i) {
        const auto value = static_cast<std::int16_t>(slave.inputRegister(i));
        if (f.text(element(QStringLiteral("xs4"), i)) != QString::number(value))
            return false;
    }
    return true;
}

// Windows 1 and 2 read ten registers each, the slave holding 1000 + i in
// the first's and 2000 + i in the second's: a cell shows another window's
// value, or one of no window.
bool otherWindowsValueShown(const LiveScreen& f)
{
    for (int i = 0; i < 10; ++i) {
        const int first = f.text(element(QStringLiteral("xs1"), i)).toInt();
        const int second = f.text(element(QStringLiteral("xs2"), i)).toInt();
        if ((first != 0 && first != 1000 + i) || (second != 0 && second != 2000 + i))
            return true;
    }
    return false;
}

}  // namespace

class ModbusScreenLiveTest : public QObject {
    Q_OBJECT
private slots:
    void tcpFourWindowsShowTheSlave();
    void rtuFourWindowsShowTheSlave();
    void lateTcpRepliesNeverShowUnderAnotherWindow();
    void lateRtuRepliesNeverShowUnderAnotherWindow();
};

void ModbusScreenLiveTest::tcpFourWindowsShowTheSlave()
{
    ModbusTestSlave slave{ModbusTestSlave::Tcp{}};
    fillSlave(slave);
    LiveScreen f{LiveScreen::Tcp};
    setUpWindows(f, FourWindows, 4);
    const auto controls = f.screen->findChildren<QWidget*>().size();
    connectTcp(f, slave);

    QTRY_VERIFY_WITH_TIMEOUT(showsTheSlave(f, slave), PollWait);
    // Polling makes no control: every cell was made when the screen opened.
    QCOMPARE(f.screen->findChildren<QWidget*>().size(), controls);
    // One request per window in turn, each asking exactly for its block of unit 1.
    const std::vector<Bytes> requests = slave.requests();
    QVERIFY(requests.size() >= 4);
    const Bytes pdus[] = {{1, 0, 0, 0, 10}, {2, 0, 20, 0, 16}, {3, 0, 100, 0, 60}, {4, 0, 0, 0, 30}};
    for (int i = 0; i < 4; ++i) {
        Bytes tail{0, 0, 0, 6, 1};
        for (std::uint8_t byte : pdus[i])
            tail.push_back(byte);
        QCOMPARE(Bytes(requests[i].begin() + 2, requests[i].end()), tail);
    }
    for (int window = 1; window <= 4; ++window)
        QVERIFY(!f.shown(QStringLiteral("lbcs%1").arg(window)));
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());

    // A value changed in the slave shows with its window's next reply, in the format chosen then.
    slave.setHoldingRegister(100, 0x00FF);
    f.click(QStringLiteral("Opt16"));
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("xs3(0)")), QStringLiteral("00FFH"), PollWait);
}

void ModbusScreenLiveTest::rtuFourWindowsShowTheSlave()
{
    ModbusTestSlave slave{ModbusTestSlave::Rtu{7}};
    fillSlave(slave);
    LiveScreen f{LiveScreen::Rtu};
    setUpWindows(f, FourWindows, 4);
    f.setStation(QStringLiteral("7"));
    openSerial(f, slave);
    QCOMPARE(f.text(QStringLiteral("cmdopencom")), QStringLiteral("断开"));

    QTRY_VERIFY_WITH_TIMEOUT(showsTheSlave(f, slave), PollWait);
    const Bytes window3 = withCrc({7, 3, 0, 100, 0, 60});
    const std::vector<Bytes> requests = slave.requests();
    QVERIFY(std::find(requests.begin(), requests.end(), window3) != requests.end());
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());

    f.click(QStringLiteral("cmdopencom"));
    QVERIFY(f.shown(QStringLiteral("lbl(3)")));
}

void ModbusScreenLiveTest::lateTcpRepliesNeverShowUnderAnotherWindow()
{
    ModbusTestSlave slave{ModbusTestSlave::Tcp{}};
    // Two windows of the same shape, so that either's reply would fit the other.
    for (int i = 0; i < 10; ++i) {
        slave.setHoldingRegister(i, static_cast<std::uint16_t>(1000 + i));
        slave.setHoldingRegister(200 + i, static_cast<std::uint16_t>(2000 + i));
    }
    const WindowSetup windows[] = {{1, 10, 2}, {201, 10, 2}};
    LiveScreen f{LiveScreen::Tcp};
    setUpWindows(f, windows, 2);
    // Each answer takes longer than the 100 ms between requests.
    slave.misbehave(Fault::delay(150), 20);
    connectTcp(f, slave);

    QElapsedTimer watch;
    watch.start();
    while (slave.requestCount() < 24 && watch.elapsed() < PollWait) {
        QTest::qWait(5);
        QVERIFY(!otherWindowsValueShown(f));
    }
    // Once the slave is quick again, both windows show their own values.
    QTRY_VERIFY_WITH_TIMEOUT(f.text(QStringLiteral("xs2(9)")) == QStringLiteral("2009"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("xs1(9)")), QStringLiteral("1009"), PollWait);
    QVERIFY(!otherWindowsValueShown(f));
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

void ModbusScreenLiveTest::lateRtuRepliesNeverShowUnderAnotherWindow()
{
    ModbusTestSlave slave{ModbusTestSlave::Rtu{1}};
    // Holding and input registers of the same length: a reply carries the
    // function it answers.
    for (int i = 0; i < 10; ++i) {
        slave.setHoldingRegister(i, static_cast<std::uint16_t>(1000 + i));
        slave.setInputRegister(100 + i, static_cast<std::uint16_t>(2000 + i));
    }
    const WindowSetup windows[] = {{1, 10, 2}, {101, 10, 3}};
    LiveScreen f{LiveScreen::Rtu};
    setUpWindows(f, windows, 2);
    // Each answer takes longer than the 150 ms between requests at 19200 baud.
    slave.misbehave(Fault::delay(200), 20);
    openSerial(f, slave);

    QElapsedTimer watch;
    watch.start();
    while (slave.requestCount() < 24 && watch.elapsed() < 2 * PollWait) {
        QTest::qWait(5);
        QVERIFY(!otherWindowsValueShown(f));
    }
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("xs2(9)")), QStringLiteral("2009"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("xs1(9)")), QStringLiteral("1009"), PollWait);
    QVERIFY(!otherWindowsValueShown(f));
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

QTEST_MAIN(ModbusScreenLiveTest)
#include "tst_modbus_screen_live.moc"
