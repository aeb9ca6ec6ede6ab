// The poll cycle, the staged write and reply acceptance of a device screen,
// tick by tick on fake links.

#include "tests/support/ScreenFixture.h"

#include "devices/Models.h"
#include "frame/CommonRegisterMap.h"

Q_DECLARE_METATYPE(Bytes)

namespace {

const QString AnalogInput0 = QStringLiteral("LBAI(0)");
const Bytes AnalogInputs = readReply(4, {0, 1, 0xFF, 0xFE, 0x7F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0});

}  // namespace

class PollEngineTest : public QObject {
    Q_OBJECT
private slots:
    void cycleSendsEveryStepAndWraps_data();
    void cycleSendsEveryStepAndWraps();
    void stagedWriteIsSentOnceThenResumes();
    void writeStagedWhileStoppedIsDropped();
    void stationTextDecidesRtuStation();
    void rtuReplyChecks_data();
    void rtuReplyChecks();
    void tcpReplyChecks_data();
    void tcpReplyChecks();
    void errorLabelRuleIsPerStep_data();
    void errorLabelRuleIsPerStep();
    void refusedStagedWriteShowsErrorLabel_data();
    void refusedStagedWriteShowsErrorLabel();
    void sendFailureStopsPollingAndClosesFirst_data();
    void sendFailureStopsPollingAndClosesFirst();
    void anyReplyBytesAreSafe_data();
    void anyReplyBytesAreSafe();
};

void PollEngineTest::cycleSendsEveryStepAndWraps_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QList<Bytes>>("requests");
    const QList<Bytes> pdus = {
        {3, 0, 2, 0, 7}, {3, 0, 26, 0, 20}, {3, 0, 101, 0, 3}, {3, 0, 80, 0, 16},
        {2, 0, 0, 0, 12}, {1, 0, 0, 0, 8}, {4, 0, 0, 0, 8},
    };
    QList<Bytes> rtu, tcp;
    for (const Bytes& pdu : pdus) {
        Bytes frame{1};
        frame.insert(frame.end(), pdu.begin(), pdu.end());
        rtu << withCrc(frame);
        Bytes tcpFrame{0, 0, 0, 0, 0, 6, 1};
        tcpFrame.insert(tcpFrame.end(), pdu.begin(), pdu.end());
        tcp << tcpFrame;
    }
    QTest::newRow("rtu") << int(ScreenFixture::Rtu) << rtu;
    QTest::newRow("tcp") << int(ScreenFixture::Tcp) << tcp;
}

void PollEngineTest::cycleSendsEveryStepAndWraps()
{
    QFETCH(int, protocol);
    QFETCH(QList<Bytes>, requests);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnF());
    f.connectLink();
    QVERIFY(f.timer("Timerfs").isRunning());
    QCOMPARE(f.state.pollStep, 0);

    for (int round = 0; round < 2; ++round) {
        for (int step = 1; step <= 7; ++step) {
            f.sendTick();
            QCOMPARE(int(f.state.stepInFlight), step);
            QCOMPARE(f.lastRequest(), requests[step - 1]);
        }
    }
    QCOMPARE(f.requestCount(), std::size_t(14));
    QVERIFY(f.timer("Timercs").isRunning());
}

void PollEngineTest::stagedWriteIsSentOnceThenResumes()
{
    ScreenFixture f(ScreenFixture::Rtu, zarnF());
    f.connectLink();
    f.pollTo(7);
    f.click(QStringLiteral("jdz(3)"));
    QCOMPARE(f.state.pollStep, StagedWriteStep);

    f.sendTick();
    QCOMPARE(f.lastRequest(), withCrc({1, 5, 0, 3, 0xFF, 0}));
    QCOMPARE(f.state.stepInFlight, StagedWriteInFlight);
    QCOMPARE(f.state.pollStep, 5);
    f.sendTick();
    QCOMPARE(f.lastRequest(), withCrc({1, 1, 0, 0, 0, 8}));

    // Two clicks before one tick: only the second request goes out.
    f.click(QStringLiteral("jdz(1)"));
    f.click(QStringLiteral("jdz(2)"));
    f.sendTick();
    QCOMPARE(f.lastRequest(), withCrc({1, 5, 0, 2, 0xFF, 0}));
    f.sendTick();
    QCOMPARE(f.state.stepInFlight, 6);
}

void PollEngineTest::writeStagedWhileStoppedIsDropped()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    f.click(QStringLiteral("jdz(0)"));
    f.connectLink();
    f.sendTick();
    QCOMPARE(f.lastRequest(), (Bytes{0, 0, 0, 0, 0, 6, 1, 3, 0, 2, 0, 7}));
}

void PollEngineTest::stationTextDecidesRtuStation()
{
    ScreenFixture f(ScreenFixture::Rtu, zarnF());
    f.connectLink();
    f.setStation(QStringLiteral("1.5"));  // halves round to even: station 2
    f.pollTo(7);
    QCOMPARE(f.lastRequest()[0], 2);
    f.reply(AnalogInputs, 2);
    QCOMPARE(f.text(AnalogInput0), QStringLiteral("1"));

    f.setStation(QStringLiteral("ab"));
    f.pollTo(1);
    QCOMPARE(f.lastRequest()[0], 0);
}

void PollEngineTest::rtuReplyChecks_data()
{
    QTest::addColumn<Bytes>("reply");
    QTest::addColumn<bool>("decoded");
    QTest::addColumn<bool>("timeoutStopped");
    QTest::addColumn<bool>("errorShown");

    Bytes good{1};
    good.insert(good.end(), AnalogInputs.begin(), AnalogInputs.end());
    Bytes badCrc = withCrc(good);
    badCrc.back() ^= 0xFF;
    Bytes swappedCrc = withCrc(good);
    std::swap(swappedCrc[swappedCrc.size() - 1], swappedCrc[swappedCrc.size() - 2]);
    Bytes otherStation = good;
    otherStation[0] = 9;
    Bytes otherCount{1, 4, 14, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5};
    Bytes otherFunction{1, 3, 16};
    otherFunction.insert(otherFunction.end(), AnalogInputs.begin() + 2, AnalogInputs.end());
    // Announces 16 data bytes, carries 4, with a CRC that fits what it carries.
    const Bytes cutShort{1, 4, 16, 0, 7, 0, 7};

    QTest::newRow("good") << withCrc(good) << true << true << false;
    QTest::newRow("exception") << withCrc({1, 0x84, 2}) << false << true << true;
    QTest::newRow("bad crc") << badCrc << false << true << true;
    QTest::newRow("swapped crc") << swappedCrc << false << true << true;
    QTest::newRow("other station") << withCrc(otherStation) << false << false << false;
    QTest::newRow("byte count mismatch") << withCrc(otherCount) << false << true << false;
    QTest::newRow("function code mismatch") << withCrc(otherFunction) << false << true << false;
    QTest::newRow("cut short") << withCrc(cutShort) << false << true << false;
    QTest::newRow("four bytes") << Bytes{1, 4, 16, 0} << false << false << false;
}

void PollEngineTest::rtuReplyChecks()
{
    QFETCH(Bytes, reply);
    QFETCH(bool, decoded);
    QFETCH(bool, timeoutStopped);
    QFETCH(bool, errorShown);
    ScreenFixture f(ScreenFixture::Rtu, zarnF());
    f.connectLink();
    f.pollTo(6);
    f.timer("Timercs").fire();  // the time-out label is up until a reply is taken
    f.sendTick();
    QCOMPARE(int(f.state.stepInFlight), 7);

    f.replyRaw(reply);
    QCOMPARE(f.text(AnalogInput0), decoded ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(!f.timer("Timercs").isRunning(), timeoutStopped);
    QCOMPARE(!f.shown(QStringLiteral("lbcs")), timeoutStopped);
    QCOMPARE(f.shown(QStringLiteral("lbyc")), errorShown);
    QVERIFY(!f.timer("Timerjs").isRunning());
}

void PollEngineTest::tcpReplyChecks_data()
{
    QTest::addColumn<Bytes>("reply");
    QTest::addColumn<bool>("decoded");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("errorShown");

    Bytes good{0x12, 0x34, 0x56, 0x78, 0, 0, 0xEE};  // header fields are not examined
    good.insert(good.end(), AnalogInputs.begin(), AnalogInputs.end());
    Bytes cutShort = good;
    cutShort.resize(cutShort.size() - 1);
    Bytes otherCount = good;
    otherCount[8] = 14;

    QTest::newRow("good, any header") << good << true << true << false;
    QTest::newRow("exception") << Bytes{0, 0, 0, 0, 0, 3, 1, 0x84, 2} << false << true << true;
    QTest::newRow("eight bytes") << Bytes{0, 0, 0, 0, 0, 2, 1, 4} << false << false << false;
    QTest::newRow("cut short") << cutShort << false << true << false;
    QTest::newRow("byte count mismatch") << otherCount << false << true << false;
}

void PollEngineTest::tcpReplyChecks()
{
    QFETCH(Bytes, reply);
    QFETCH(bool, decoded);
    QFETCH(bool, taken);
    QFETCH(bool, errorShown);
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    f.connectLink();
    f.pollTo(7);
    f.timer("Timercs").fire();
    QCOMPARE(int(f.state.tcpTimeoutCount), 1);

    f.replyRaw(reply);
    QCOMPARE(f.text(AnalogInput0), decoded ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(!f.timer("Timercs").isRunning(), taken);
    QCOMPARE(f.state.tcpTimeoutCount == 0, taken);
    QCOMPARE(f.shown(QStringLiteral("lbyc")), errorShown);
}

void PollEngineTest::errorLabelRuleIsPerStep_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("errorHidden");
    // A model whose common step 4 and step 6 leave the label over TCP.
    for (int step = 1; step <= 7; ++step) {
        QTest::addRow("tcp step %d", step) << int(ScreenFixture::Tcp) << step << (step != 4 && step != 6);
        QTest::addRow("rtu step %d", step) << int(ScreenFixture::Rtu) << step << false;
    }
}

void PollEngineTest::errorLabelRuleIsPerStep()
{
    QFETCH(int, protocol);
    QFETCH(int, step);
    QFETCH(bool, errorHidden);
    ModelDescriptor model = zarnF();
    model.tcpStepsKeepingErrorLabel = {4, 6};
    const PollStep row = pollStepTableFor(model, protocol == ScreenFixture::Rtu)[step - 1];
    ScreenFixture f(ScreenFixture::Protocol(protocol), model);
    f.connectLink();
    f.pollTo(step);
    f.reply({std::uint8_t(row.functionCode | 0x80), 2});
    QVERIFY(f.shown(QStringLiteral("lbyc")));

    f.pollTo(step);
    f.reply(readReply(row.functionCode, Bytes(row.expectedByteCount(), 0)));
    QCOMPARE(!f.shown(QStringLiteral("lbyc")), errorHidden);
}

void PollEngineTest::refusedStagedWriteShowsErrorLabel_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<Bytes>("reply");
    QTest::addColumn<bool>("errorShown");
    for (const int protocol : {int(ScreenFixture::Rtu), int(ScreenFixture::Tcp)}) {
        const char* name = protocol == ScreenFixture::Rtu ? "rtu" : "tcp";
        QTest::addRow("%s echo", name) << protocol << Bytes{5, 0, 0, 0xFF, 0} << false;
        QTest::addRow("%s refused", name) << protocol << Bytes{0x85, 2} << true;
    }
}

void PollEngineTest::refusedStagedWriteShowsErrorLabel()
{
    QFETCH(int, protocol);
    QFETCH(Bytes, reply);
    QFETCH(bool, errorShown);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnF());
    f.connectLink();
    f.pollTo(7);
    f.click(QStringLiteral("jdz(0)"));
    f.sendTick();
    QCOMPARE(f.state.stepInFlight, StagedWriteInFlight);

    // The write's reply is never decoded; only a refusal is shown.
    f.reply(reply);
    QVERIFY(!f.timer("Timercs").isRunning());
    QCOMPARE(f.shown(QStringLiteral("lbyc")), errorShown);
    QVERIFY(!f.lit(QStringLiteral("Shapejdz(0)")));
}

void PollEngineTest::sendFailureStopsPollingAndClosesFirst_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("message");
    QTest::newRow("rtu station 300") << int(ScreenFixture::Rtu) << QStringLiteral("错误代码: 6;描述:溢出");
    QTest::newRow("tcp send fails") << int(ScreenFixture::Tcp) << QStringLiteral("错误代码: 10007;描述:link down");
}

void PollEngineTest::sendFailureStopsPollingAndClosesFirst()
{
    QFETCH(int, protocol);
    QFETCH(QString, message);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnF());
    f.connectLink();
    f.sendTick();
    if (f.state.isRtu())
        f.setStation(QStringLiteral("300"));
    else
        f.tcp().sendFailure = Failure{10007, QStringLiteral("link down")};

    f.sendTick();
    QCOMPARE(f.platform.recordedMessages.texts, QStringList{message});
    QVERIFY(!f.timer("Timerfs").isRunning());
    QVERIFY(!f.timer("Timercs").isRunning());
    QVERIFY(f.shown(QStringLiteral("lbl(0)")));
    if (f.state.isRtu()) {
        QVERIFY(!f.serial().isOpen());
        QCOMPARE(f.text(QStringLiteral("cmdopencom")), QStringLiteral("连接"));
    } else {
        QCOMPARE(f.tcp().state(), TcpLink::Closed);
        QVERIFY(f.control(QStringLiteral("lianjie"))->isEnabled());
    }
}

void PollEngineTest::anyReplyBytesAreSafe_data()
{
    addBothProtocols();
}

// Whatever arrives, at whatever step, the screen survives it: replies that
// announce more than they carry, function codes with and without bit 7, and
// plain noise. Each good-looking reply is also framed right for its protocol.
void PollEngineTest::anyReplyBytesAreSafe()
{
    QFETCH(int, protocol);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnF());
    f.connectLink();
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % bound;
    };
    for (int round = 0; round < 3000; ++round) {
        f.sendTick();
        if (round % 50 == 0)
            f.click(QStringLiteral("jdz(%1)").arg(next(8)));
        Bytes pdu(next(48));
        for (std::uint8_t& byte : pdu)
            byte = static_cast<std::uint8_t>(next(256));
        if (pdu.size() >= 2 && next(2)) {
            pdu[0] = static_cast<std::uint8_t>(next(5) | (next(4) == 0 ? 0x80 : 0));
            pdu[1] = static_cast<std::uint8_t>(next(41));
        }
        if (next(3) == 0)
            f.replyRaw(pdu);
        else
            f.reply(pdu);
    }
    QVERIFY(f.screen);
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

QTEST_MAIN(PollEngineTest)
#include "tst_poll_engine.moc"
