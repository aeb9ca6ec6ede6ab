/*
 * Checks QtTcpLink on loopback: an exchange with a Modbus slave, failed connects, closing at
 * awkward moments and a peer that hangs up. Signal spies are attached before connectToRemote(), so
 * they also record a signal sent too early. The QTRY macros run the event loop until a condition
 * holds, and that is when the link hears of its outcome. The slave is shared by the tests, while
 * the links are local to them.
 */
#include "platform/QtTcpLink.h"
#include "tests/support/Hex.h"
#include "tests/support/ModbusTestSlave.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

// The TCP link against a slave on loopback. Every outcome of a connect must
// come from the event loop, and none after close().
class TestTcpLink : public QObject {
    Q_OBJECT

private slots:
    void requestOutReplyBack();
    void failedConnect_data();
    void failedConnect();
    void closeWhileConnectingEmitsNothing_data();
    void closeWhileConnectingEmitsNothing();
    void remoteClosingIsAnError();
    void sendNeedsAConnection();
    void closingFromTheArrivalHandlerIsSafe();

private:
    void addRemotes();

    ModbusTestSlave slave_{ModbusTestSlave::Tcp{}};
};

namespace {

const QString loopback = QStringLiteral("127.0.0.1");

// A loopback port nobody listens on.
quint16 deadPort()
{
    // Listening without a port number lets the system pick a free one. The server closes when it
    // goes out of scope, so a later connect to that port is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

}  // namespace

void TestTcpLink::requestOutReplyBack()
{
    slave_.setHoldingRegister(2, 0x002A);
    slave_.setHoldingRegister(3, 0x0100);
    slave_.clearRequests();
    QtTcpLink link;
    QSignalSpy connected(&link, &TcpLink::connected);
    QSignalSpy arrived(&link, &TcpLink::dataArrived);
    link.setRemote(loopback, slave_.port());
    link.connectToRemote();
    QTRY_COMPARE(connected.count(), 1);
    QCOMPARE(link.state(), TcpLink::Connected);

    const Bytes request = bytesOf("00 01 00 00 00 06 01 03 00 02 00 02");
    QCOMPARE(link.send(request), Status());
    QTRY_VERIFY(!arrived.isEmpty());
    // The first dataArrived may come before the whole reply is in, so the test waits for all 13
    // bytes: six of header and seven of unit, function, byte count and data.
    QTRY_COMPARE(link.bytesArrived(), 13);
    QCOMPARE(hexOf(link.readAll()), QByteArray("00 01 00 00 00 07 01 03 04 00 2a 01 00"));
    // Reading takes the bytes out of the link, so nothing is left to be counted.
    QCOMPARE(link.bytesArrived(), 0);
    QCOMPARE(slave_.requests().size(), std::size_t(1));
    QCOMPARE(hexOf(slave_.requests().front()), hexOf(request));
}

// Error numbers are 10000 plus Qt's socket error, so a refusal is 10000 and an unknown host 10002.
// Names under .invalid are reserved and never resolve.
void TestTcpLink::failedConnect_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<quint16>("port");
    QTest::addColumn<int>("number");

    QTest::newRow("refused") << loopback << deadPort() << 10000 + QAbstractSocket::ConnectionRefusedError;
    QTest::newRow("host not found") << "nonexistent.invalid" << quint16(502)
                                    << 10000 + QAbstractSocket::HostNotFoundError;
}

void TestTcpLink::failedConnect()
{
    QFETCH(QString, host);
    QFETCH(quint16, port);
    QFETCH(int, number);

    QtTcpLink link;
    QSignalSpy connected(&link, &TcpLink::connected);
    QSignalSpy errors(&link, &TcpLink::errorOccurred);
    link.setRemote(host, port);
    QElapsedTimer clock;
    clock.start();
    link.connectToRemote();
    QVERIFY2(clock.elapsed() < 100, "connectToRemote() waited for the outcome");
    // The spy would have caught an error sent from within connectToRemote(). An empty list shows
    // that the outcome is left to the event loop.
    QVERIFY(errors.isEmpty());

    // A name lookup can take much longer than a refusal on loopback, hence the long limit.
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 20000);
    QCOMPARE(errors.front().at(0).toInt(), number);
    QVERIFY(!errors.front().at(1).toString().isEmpty());
    QCOMPARE(link.state(), TcpLink::Closed);
    QVERIFY(connected.isEmpty());
}

void TestTcpLink::addRemotes()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<quint16>("port");

    QTest::newRow("slave listening") << loopback << slave_.port();
    QTest::newRow("refused") << loopback << deadPort();
    QTest::newRow("host not found") << "nonexistent.invalid" << quint16(502);
}

// Covers the three ways a connect can end, namely success, refusal and failed lookup, because
// close() must silence all of them.
void TestTcpLink::closeWhileConnectingEmitsNothing_data()
{
    addRemotes();
}

void TestTcpLink::closeWhileConnectingEmitsNothing()
{
    QFETCH(QString, host);
    QFETCH(quint16, port);

    QtTcpLink closed;
    QSignalSpy closedConnected(&closed, &TcpLink::connected);
    QSignalSpy closedErrors(&closed, &TcpLink::errorOccurred);
    QSignalSpy closedData(&closed, &TcpLink::dataArrived);
    // Left alone, to show when the closed one would have heard its outcome.
    QtTcpLink witness;
    QSignalSpy witnessConnected(&witness, &TcpLink::connected);
    QSignalSpy witnessErrors(&witness, &TcpLink::errorOccurred);

    closed.setRemote(host, port);
    witness.setRemote(host, port);
    closed.connectToRemote();
    witness.connectToRemote();
    // The event loop has not run since connectToRemote(), so the connect is still undecided when
    // the link is closed.
    closed.close();
    QCOMPARE(closed.state(), TcpLink::Closed);

    // Depending on the row the witness connects or fails, and either one shows that enough time
    // has passed. The extra 100 ms leave room for a signal of the closed link that comes a little
    // later.
    QTRY_VERIFY_WITH_TIMEOUT(witnessConnected.count() + witnessErrors.count() > 0, 20000);
    QTest::qWait(100);
    QVERIFY(closedConnected.isEmpty());
    QVERIFY(closedErrors.isEmpty());
    QVERIFY(closedData.isEmpty());
    QCOMPARE(closed.state(), TcpLink::Closed);
}

void TestTcpLink::remoteClosingIsAnError()
{
    QtTcpLink link;
    QSignalSpy connected(&link, &TcpLink::connected);
    QSignalSpy errors(&link, &TcpLink::errorOccurred);
    link.setRemote(loopback, slave_.port());
    link.connectToRemote();
    QTRY_COMPARE(connected.count(), 1);

    // The test waits for the connection first, so that the drop is reported as a remote close and
    // not as a failed connect.
    slave_.dropConnections();
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.front().at(0).toInt(), 10000 + QAbstractSocket::RemoteHostClosedError);
    QCOMPARE(link.state(), TcpLink::Closed);

    // As the screen does after the error: close, then connect again.
    link.close();
    link.connectToRemote();
    QTRY_COMPARE(connected.count(), 2);
    QCOMPARE(link.state(), TcpLink::Connected);
    // Closing and connecting again must not repeat the old error or add a new one.
    QCOMPARE(errors.count(), 1);
}

// No connect was started, so send() must return a failure, and nothing may show up as arrived.
void TestTcpLink::sendNeedsAConnection()
{
    QtTcpLink link;
    link.setRemote(loopback, slave_.port());
    QVERIFY(link.send(bytesOf("00 01 00 00 00 06 01 03 00 02 00 02")).has_value());
    QCOMPARE(link.bytesArrived(), 0);
    QVERIFY(link.readAll().empty());
}

void TestTcpLink::closingFromTheArrivalHandlerIsSafe()
{
    // A screen may give up the link while it handles a reply; the socket the
    // reply came on must outlive that handler.
    QtTcpLink link;
    QSignalSpy connected(&link, &TcpLink::connected);
    int arrivals = 0;
    // The handler runs inside the link's own signal, so close() is called while the link is still
    // delivering data.
    connect(&link, &TcpLink::dataArrived, &link, [&] {
        ++arrivals;
        link.close();
    });
    link.setRemote(loopback, slave_.port());
    link.connectToRemote();
    QTRY_COMPARE(connected.count(), 1);
    QCOMPARE(link.send(bytesOf("00 01 00 00 00 06 01 03 00 02 00 02")), Status());
    QTRY_COMPARE(arrivals, 1);
    QCOMPARE(link.state(), TcpLink::Closed);
    // Gives a second arrival time to show itself; after close() the count must stay at 1.
    QTest::qWait(50);
    QCOMPARE(arrivals, 1);
}

QTEST_GUILESS_MAIN(TestTcpLink)
#include "tst_tcp_link.moc"
