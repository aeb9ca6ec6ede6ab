/*
 * Drives QtSerialLink over a pseudo-terminal with a Modbus slave at the other end, and checks port
 * lookup, settings, open failures and a full exchange. Port numbers are looked up in a temporary
 * folder, where initTestCase links com3 to the slave's device and com4 to a path that does not
 * exist. The slave is shared by all tests, so init empties its list of recorded requests before
 * they count any. Tests that need a link make their own through linkOn and open it themselves.
 */
#include "platform/QtSerialLink.h"
#include "platform/SerialPortResolver.h"
#include "tests/support/Hex.h"
#include "tests/support/ModbusTestSlave.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

// The serial link against a slave on a pseudo-terminal, reached as COM3
// through a ports folder of the test's own.
class TestSerialLink : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void resolvesPortNumbers_data();
    void resolvesPortNumbers();
    void settingsText_data();
    void settingsText();
    void settingsChangeAnOpenPort();
    void requestOutReplyBack();
    void openFailures_data();
    void openFailures();
    void portHeldByAnotherOpener();
    void writeNeedsAnOpenPort();

private:
    std::unique_ptr<QtSerialLink> linkOn(int portNumber) const;
    void pollRegisters(QtSerialLink& link);

    QTemporaryDir ports_;
    ModbusTestSlave slave_{ModbusTestSlave::Rtu{1}};
};

// Runs once, before the other slots. The two register values are the ones pollRegisters expects in
// its reply, so a test that changed them would break it.
void TestSerialLink::initTestCase()
{
    QVERIFY(ports_.isValid());
    QVERIFY(QFile::link(slave_.devicePath(), ports_.filePath(QStringLiteral("com3"))));
    QVERIFY(QFile::link(QStringLiteral("/dev/zarn-no-such-device"), ports_.filePath(QStringLiteral("com4"))));
    slave_.setHoldingRegister(2, 0x002A);
    slave_.setHoldingRegister(3, 0x0100);
}

// Runs before each test and each data row. Without it, counts such as the single request in
// pollRegisters would include those of earlier tests.
void TestSerialLink::init()
{
    slave_.clearRequests();
}

// The link comes back closed and without settings, with only its port number chosen.
std::unique_ptr<QtSerialLink> TestSerialLink::linkOn(int portNumber) const
{
    auto link = std::make_unique<QtSerialLink>(SerialPortResolver(ports_.path()));
    link->setPortNumber(portNumber);
    return link;
}

// Station 1, holding registers 2 and 3.
void TestSerialLink::pollRegisters(QtSerialLink& link)
{
    // The request reads 2 registers from address 2. The reply is station, function, byte count 4,
    // the words 002A and 0100 and a two-byte CRC, 9 bytes in all, which is the number the loop
    // below waits for.
    const Bytes request = bytesOf("01 03 00 02 00 02 65 cb");
    const QByteArray reply = "01 03 04 00 2a 01 00 da 6b";
    // A Status is empty on success and holds a Failure otherwise, so the negation means that the
    // write worked.
    QVERIFY(!link.write(request));
    QTRY_COMPARE(slave_.requestCount(), 1);
    QCOMPARE(hexOf(slave_.requests().front()), hexOf(request));

    // No event loop here: a receive tick sees what has arrived all the same.
    const QDeadlineTimer deadline(5000);
    // The empty body is deliberate, since bytesWaiting() itself has to notice new bytes. The
    // deadline stops a lost reply from hanging the test; the comparison after the loop then fails.
    while (link.bytesWaiting() < 9 && !deadline.hasExpired()) {
    }
    QCOMPARE(hexOf(link.readAll()), reply);
    QCOMPARE(link.bytesWaiting(), 0);
    QVERIFY(link.readAll().empty());
}

// A linked number gives the link's target, or the link's own path when the target is missing.
// Without a link, COM n becomes /dev/ttyS with n - 1, so COM10 gives ttyS9. For the lowest int, n
// - 1 no longer fits in 32 bits.
void TestSerialLink::resolvesPortNumbers_data()
{
    QTest::addColumn<int>("portNumber");
    QTest::addColumn<QString>("device");

    QTest::newRow("linked") << 3 << slave_.devicePath();
    QTest::newRow("linked to nothing") << 4 << ports_.filePath(QStringLiteral("com4"));
    QTest::newRow("COM1 unlinked") << 1 << QStringLiteral("/dev/ttyS0");
    QTest::newRow("COM10 unlinked") << 10 << QStringLiteral("/dev/ttyS9");
    // Computed without overflow; no such device exists.
    QTest::newRow("lowest int") << std::numeric_limits<int>::min() << QStringLiteral("/dev/ttyS-2147483649");
}

void TestSerialLink::resolvesPortNumbers()
{
    QFETCH(int, portNumber);
    QFETCH(QString, device);
    QCOMPARE(SerialPortResolver(ports_.path()).devicePath(portNumber), device);
}

// The text is baud rate, parity letter, data bits and stop bits, parted by commas. Parity is
// accepted in either case.
void TestSerialLink::settingsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // What the line shows once open; a pseudo-terminal keeps no parity or data bits.
    QTest::addColumn<speed_t>("speed");
    QTest::addColumn<bool>("twoStopBits");

    QTest::newRow("design values") << "19200,E,8,1" << true << speed_t(B19200) << false;
    QTest::newRow("lower case parity") << "9600,n,8,2" << true << speed_t(B9600) << true;
    QTest::newRow("odd, 7 bits") << "4800,O,7,1" << true << speed_t(B4800) << false;
    QTest::newRow("space, 6 bits") << "57600,s,6,1" << true << speed_t(B57600) << false;
    QTest::newRow("mark, 5 bits") << "38400,M,5,2" << true << speed_t(B38400) << true;
    // Linux marks a rate off the list with the BOTHER flag, CBAUDEX to glibc.
    QTest::newRow("rate off the list") << "12345,E,8,1" << true << speed_t(CBAUDEX) << false;

    // Rejected rows end before the line is looked at, so their speed and stop bits are only
    // fillers.
    const speed_t none = 0;
    QTest::newRow("no commas") << "abc" << false << none << false;
    QTest::newRow("empty") << "" << false << none << false;
    QTest::newRow("parity X") << "19200,X,8,1" << false << none << false;
    QTest::newRow("parity two letters") << "19200,EE,8,1" << false << none << false;
    QTest::newRow("9 data bits") << "19200,E,9,1" << false << none << false;
    QTest::newRow("4 data bits") << "19200,E,4,1" << false << none << false;
    QTest::newRow("3 stop bits") << "19200,E,8,3" << false << none << false;
    QTest::newRow("baud 0") << "0,E,8,1" << false << none << false;
    QTest::newRow("negative baud") << "-9600,E,8,1" << false << none << false;
    QTest::newRow("baud with a blank") << " 19200,E,8,1" << false << none << false;
    QTest::newRow("baud too large") << "99999999999,E,8,1" << false << none << false;
    QTest::newRow("three fields") << "19200,E,8" << false << none << false;
    // The trailing comma makes a fifth, empty field, which is enough for a refusal.
    QTest::newRow("five fields") << "19200,E,8,1," << false << none << false;
}

void TestSerialLink::settingsText()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(speed_t, speed);
    QFETCH(bool, twoStopBits);

    const auto link = linkOn(3);
    const Status status = link->setSettings(text);
    if (!accepted) {
        QCOMPARE(status, Status(Failure{380, QStringLiteral("无效的属性值")}));
        return;
    }
    QCOMPARE(status, Status());
    QCOMPARE(link->open(), Status());
    // The line is read through the slave, so this shows what reached the pseudo-terminal and not
    // what the link remembers.
    const termios line = slave_.line();
    QCOMPARE(cfgetospeed(&line), speed);
    QCOMPARE(bool(line.c_cflag & CSTOPB), twoStopBits);
}

// Settings given while the port is open must take effect at once, without closing it: both the
// speed and the stop bits change on the line.
void TestSerialLink::settingsChangeAnOpenPort()
{
    const auto link = linkOn(3);
    QCOMPARE(link->setSettings(QStringLiteral("19200,E,8,1")), Status());
    QCOMPARE(link->open(), Status());
    QCOMPARE(link->setSettings(QStringLiteral("9600,E,8,2")), Status());
    const termios line = slave_.line();
    QCOMPARE(cfgetospeed(&line), speed_t(B9600));
    QVERIFY(line.c_cflag & CSTOPB);
}

void TestSerialLink::requestOutReplyBack()
{
    const auto link = linkOn(3);
    QCOMPARE(link->setSettings(QStringLiteral("19200,E,8,1")), Status());
    QCOMPARE(link->open(), Status());
    QVERIFY(link->isOpen());
    pollRegisters(*link);
}

// Port 4 is a link whose target is missing. Port 0 has no link and resolves to /dev/ttyS-1. Both
// must end in the same failure.
void TestSerialLink::openFailures_data()
{
    QTest::addColumn<int>("portNumber");

    QTest::newRow("link to a missing device") << 4;
    QTest::newRow("no device at all") << 0;
}

void TestSerialLink::openFailures()
{
    QFETCH(int, portNumber);
    const auto link = linkOn(portNumber);
    QCOMPARE(link->open(), Status(Failure{8002, QStringLiteral("无效的串口")}));
    QVERIFY(!link->isOpen());
}

// Both links name the same device, and the second open must fail while the first holds it. After
// the holder closes, the refused link opens without being set up again, and the exchange shows
// that it works.
void TestSerialLink::portHeldByAnotherOpener()
{
    const auto holder = linkOn(3);
    const auto latecomer = linkOn(3);
    QCOMPARE(holder->open(), Status());
    QCOMPARE(latecomer->open(), Status(Failure{8005, QStringLiteral("串口被占用")}));
    QVERIFY(!latecomer->isOpen());

    holder->close();
    QVERIFY(!holder->isOpen());
    QCOMPARE(latecomer->open(), Status());
    pollRegisters(*latecomer);
}

// has_value() means a failure here. The refused write must leave nothing behind: no bytes to read
// and no request at the slave.
void TestSerialLink::writeNeedsAnOpenPort()
{
    const auto link = linkOn(3);
    QVERIFY(link->write(bytesOf("01 03 00 02 00 02 65 cb")).has_value());
    QCOMPARE(link->bytesWaiting(), 0);
    QVERIFY(link->readAll().empty());
    QCOMPARE(slave_.requestCount(), 0);
}

QTEST_GUILESS_MAIN(TestSerialLink)
#include "tst_serial_link.moc"
