/*
 * Checks the Modbus test slave itself, once over a pseudo-terminal and once over TCP. initTestCase
 * connects one link of each kind, and they stay open for all tests; the rtu flag then picks the
 * slave and the link through slaveFor, send, waiting and take. Because the links are shared, tests
 * first read away whatever an earlier one left. Registers 2 and 3 must keep their values, since
 * the expected replies contain them, so writes go to register 5.
 */
#include "platform/QtSerialLink.h"
#include "platform/QtTcpLink.h"
#include "tests/support/Frames.h"
#include "tests/support/Hex.h"
#include "tests/support/ModbusTestSlave.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using Fault = ModbusTestSlave::Fault;
// Lets a table column hold a fault or none.
Q_DECLARE_METATYPE(std::optional<Fault>)

// The test slave's own behaviour, seen through the program's links: a request
// with a fault (or none), then a plain one whose reply shows where the first
// reply ended.
class TestTestSlave : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void replies_data();
    void replies();
    void writesChangeTheMap_data();
    void writesChangeTheMap();
    void faultWaitsForItsFunctionCode();
    void secondStationOnTheLine();

private:
    ModbusTestSlave& slaveFor(bool rtu) { return rtu ? rtuSlave_ : tcpSlave_; }
    Status send(bool rtu, const Bytes& request);
    int waiting(bool rtu);
    Bytes take(bool rtu);

    // Members are destroyed in reverse order, so both links go before the slaves they talk to.
    // serial_ is optional because it is built only after initTestCase has made the com1 link in
    // ports_.
    ModbusTestSlave rtuSlave_{ModbusTestSlave::Rtu{1}};
    ModbusTestSlave tcpSlave_{ModbusTestSlave::Tcp{}};
    QTemporaryDir ports_;
    std::optional<QtSerialLink> serial_;
    QtTcpLink tcp_;
};

namespace {

// The same read in both forms: registers 2 and 3 of station 1, answered with 002A and 0100. RTU
// ends in a CRC; TCP puts a header with transaction number and length in front.
const char* const rtuRead = "01 03 00 02 00 02 65 cb";
const char* const rtuReply = "01 03 04 00 2a 01 00 da 6b";
const char* const tcpRead = "00 01 00 00 00 06 01 03 00 02 00 02";
const char* const tcpReply = "00 01 00 00 00 07 01 03 04 00 2a 01 00";

}  // namespace

void TestTestSlave::initTestCase()
{
    for (ModbusTestSlave* slave : {&rtuSlave_, &tcpSlave_}) {
        slave->setHoldingRegister(2, 0x002A);
        slave->setHoldingRegister(3, 0x0100);
    }
    QVERIFY(QFile::link(rtuSlave_.devicePath(), ports_.filePath(QStringLiteral("com1"))));
    serial_.emplace(SerialPortResolver(ports_.path()));
    QCOMPARE(serial_->setSettings(QStringLiteral("19200,E,8,1")), Status());
    QCOMPARE(serial_->open(), Status());
    tcp_.setRemote(QStringLiteral("127.0.0.1"), tcpSlave_.port());
    tcp_.connectToRemote();
    // Connecting finishes in the event loop, so the test waits here; the other tests send at once
    // and rely on it.
    QTRY_COMPARE(tcp_.state(), TcpLink::Connected);
}

Status TestTestSlave::send(bool rtu, const Bytes& request)
{
    return rtu ? serial_->write(request) : tcp_.send(request);
}

int TestTestSlave::waiting(bool rtu)
{
    return rtu ? serial_->bytesWaiting() : tcp_.bytesArrived();
}

Bytes TestTestSlave::take(bool rtu)
{
    return rtu ? serial_->readAll() : tcp_.readAll();
}

// A row gives the first request, the fault queued for it and all bytes expected back. The plain
// request that follows shows that the fault is used up and that no stray bytes come before its
// reply.
void TestTestSlave::replies_data()
{
    QTest::addColumn<bool>("rtu");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<std::optional<Fault>>("fault");
    QTest::addColumn<QByteArray>("replies");
    QTest::addColumn<int>("atLeastMs");

    // `replies`: what both requests bring back, the plain one's reply last.
    const auto row = [](const char* name, bool rtu, const char* request, std::optional<Fault> fault,
                        const QByteArray& replies, int atLeastMs = 0) {
        QTest::newRow(name) << rtu << QByteArray(request) << fault << replies << atLeastMs;
    };
    // With no first reply the plain one stands alone, without a leading blank that would spoil the
    // text comparison.
    const auto thenPlain = [](const QByteArray& first, const char* plain) {
        return first.isEmpty() ? QByteArray(plain) : first + ' ' + plain;
    };
    const Fault garbage = Fault::replaceWith(bytesOf("de ad be ef"));

    row("rtu no reply", true, rtuRead, Fault::noReply(), rtuReply);
    row("rtu delay", true, rtuRead, Fault::delay(300), thenPlain(rtuReply, rtuReply), 300);
    // An exception reply sets the high bit of the function code, so 03 becomes 83, followed by the
    // exception code 2.
    row("rtu exception", true, rtuRead, Fault::exception(2), thenPlain("01 83 02 c0 f1", rtuReply));
    row("rtu other station", true, rtuRead, Fault::otherStation(),
        thenPlain("02 03 04 00 2a 01 00 e9 6b", rtuReply));
    // The last CRC byte comes back with its bits inverted, 94 in place of 6b; the rest of the
    // frame is intact.
    row("rtu bad crc", true, rtuRead, Fault::badCrc(), thenPlain("01 03 04 00 2a 01 00 da 94", rtuReply));
    row("rtu cut short", true, rtuRead, Fault::cutShort(4), thenPlain("01 03 04 00", rtuReply));
    row("rtu replaced", true, rtuRead, garbage, thenPlain("de ad be ef", rtuReply));
    // Requests the slave does not answer leave the fault to the plain one.
    row("rtu for station 2", true, "02 03 00 02 00 02 65 f8", garbage, "de ad be ef");
    row("rtu bad request crc", true, "01 03 00 02 00 02 65 cc", garbage, "de ad be ef");
    row("rtu request cut short", true, "01 03 00 02", garbage, "de ad be ef");

    row("tcp no reply", false, tcpRead, Fault::noReply(), tcpReply);
    row("tcp exception", false, tcpRead, Fault::exception(2), thenPlain("00 01 00 00 00 03 01 83 02", tcpReply));
    // late() adds a delay to another fault, so the exception must arrive whole, but not before 300
    // ms.
    row("tcp late exception", false, tcpRead, Fault::exception(2).late(300),
        thenPlain("00 01 00 00 00 03 01 83 02", tcpReply), 300);
    row("tcp other unit", false, tcpRead, Fault::otherStation(),
        thenPlain("00 01 00 00 00 07 02 03 04 00 2a 01 00", tcpReply));
    row("tcp cut short", false, tcpRead, Fault::cutShort(8), thenPlain("00 01 00 00 00 07 01 03", tcpReply));
    row("tcp replaced", false, tcpRead, garbage, thenPlain("de ad be ef", tcpReply));
    // Over TCP the slave answers any unit number and repeats it in the reply, here 09. Over RTU it
    // ignores other stations.
    row("tcp any unit", false, "00 01 00 00 00 06 09 03 00 02 00 02", std::nullopt,
        thenPlain("00 01 00 00 00 07 09 03 04 00 2a 01 00", tcpReply));
}

void TestTestSlave::replies()
{
    QFETCH(bool, rtu);
    QFETCH(QByteArray, request);
    QFETCH(std::optional<Fault>, fault);
    QFETCH(QByteArray, replies);
    QFETCH(int, atLeastMs);

    ModbusTestSlave& slave = slaveFor(rtu);
    slave.clearRequests();
    // Reads away leftovers, so that the comparison below sees only this row's bytes.
    take(rtu);
    if (fault)
        slave.misbehave(*fault);

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(send(rtu, bytesOf(request)), Status());
    // The second request waits until the first is recorded. Sent together on the serial line, the
    // two could be taken for one, above all when the first is cut short.
    QTRY_COMPARE(slave.requestCount(), 1);
    const Bytes plain = bytesOf(rtu ? rtuRead : tcpRead);
    QCOMPARE(send(rtu, plain), Status());

    const int expectedSize = static_cast<int>(bytesOf(replies).size());
    // Waiting for at least the expected size lets surplus bytes through to the comparison, which
    // then shows them.
    QTRY_VERIFY(waiting(rtu) >= expectedSize);
    // The clock started before the send, so it covers the whole delay. Only the lower bound is
    // checked.
    QVERIFY(clock.elapsed() >= atLeastMs);
    QCOMPARE(hexOf(take(rtu)), replies);
    const std::vector<Bytes> requests = slave.requests();
    // Both requests are recorded, including one that the slave left unanswered or that had a bad
    // CRC.
    QCOMPARE(requests.size(), std::size_t(2));
    QCOMPARE(hexOf(requests[0]), hexOf(bytesOf(request)));
}

void TestTestSlave::writesChangeTheMap_data()
{
    QTest::addColumn<bool>("rtu");
    QTest::addColumn<QByteArray>("request");

    QTest::newRow("rtu register 5") << true << QByteArray("01 06 00 05 12 34 94 bc");
    QTest::newRow("tcp register 5") << false << QByteArray("00 07 00 00 00 06 01 06 00 05 12 34");
}

void TestTestSlave::writesChangeTheMap()
{
    QFETCH(bool, rtu);
    QFETCH(QByteArray, request);

    ModbusTestSlave& slave = slaveFor(rtu);
    // Starting from 0 makes sure that the 1234 found later comes from this write.
    slave.setHoldingRegister(5, 0);
    take(rtu);
    QCOMPARE(send(rtu, bytesOf(request)), Status());
    // The reply to a single write echoes the request.
    QTRY_COMPARE(waiting(rtu), static_cast<int>(bytesOf(request).size()));
    QCOMPARE(hexOf(take(rtu)), request);
    QCOMPARE(slave.holdingRegister(5), std::uint16_t(0x1234));
}

// A fault meant for a write passes the reads before it, which take the
// faults queued for any request.
void TestTestSlave::faultWaitsForItsFunctionCode()
{
    ModbusTestSlave& slave = slaveFor(false);
    take(false);
    slave.misbehaveOn(6, Fault::exception(3));
    slave.misbehave(Fault::noReply());
    // The first read takes the queued noReply and brings nothing, the second is answered normally,
    // and the write then meets the exception kept for function 6: 86 with code 3. So two replies
    // come back for three requests.
    QCOMPARE(send(false, bytesOf(tcpRead)), Status());
    QCOMPARE(send(false, bytesOf(tcpRead)), Status());
    QCOMPARE(send(false, bytesOf("00 07 00 00 00 06 01 06 00 05 12 34")), Status());
    const QByteArray replies = QByteArray(tcpReply) + " 00 07 00 00 00 03 01 86 03";
    QTRY_VERIFY(waiting(false) >= static_cast<int>(bytesOf(replies).size()));
    QCOMPARE(hexOf(take(false)), replies);
}

// A second slave on the same line answers its own station from its own map;
// the first leaves those requests alone, and each records all of them.
void TestTestSlave::secondStationOnTheLine()
{
    // The second slave is built on the first one and shares its device. Being local, it goes
    // before the slave it depends on.
    ModbusTestSlave second{ModbusTestSlave::Rtu{2, &rtuSlave_}};
    QCOMPARE(second.devicePath(), rtuSlave_.devicePath());
    second.setHoldingRegister(2, 0x0B0B);
    second.setHoldingRegister(3, 0x0C0C);
    // Register 5 is cleared in the first slave so that the end of the test can tell whether the
    // write to station 2 changed the wrong map.
    rtuSlave_.setHoldingRegister(5, 0);
    rtuSlave_.clearRequests();
    take(true);

    // The exchanges are a read and a write for station 2, then a read for station 1, which shows
    // that the first slave still answers its own requests. In rtuFrame the first argument is the
    // station and the list starts with the function code.
    const std::vector<std::pair<Bytes, Bytes>> exchanges = {
        {rtuFrame(2, {3, 0, 2, 0, 2}), rtuFrame(2, {3, 4, 0x0B, 0x0B, 0x0C, 0x0C})},
        {rtuFrame(2, {6, 0, 5, 0x12, 0x34}), rtuFrame(2, {6, 0, 5, 0x12, 0x34})},
        {bytesOf(rtuRead), bytesOf(rtuReply)},
    };
    std::vector<Bytes> sent;
    for (const auto& [request, reply] : exchanges) {
        QCOMPARE(send(true, request), Status());
        sent.push_back(request);
        // The recorded count must grow by one per exchange, also for requests meant for the other
        // station.
        QTRY_COMPARE(rtuSlave_.requestCount(), static_cast<int>(sent.size()));
        QTRY_VERIFY(waiting(true) >= static_cast<int>(reply.size()));
        QCOMPARE(hexOf(take(true)), hexOf(reply));
    }
    QCOMPARE(second.holdingRegister(5), std::uint16_t(0x1234));
    QCOMPARE(rtuSlave_.holdingRegister(5), std::uint16_t(0));
    QCOMPARE(rtuSlave_.requests(), sent);
    QCOMPARE(second.requests(), sent);
}

QTEST_GUILESS_MAIN(TestTestSlave)
#include "tst_test_slave.moc"
