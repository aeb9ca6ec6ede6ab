// The poll cycle, the staged write and reply acceptance of a device screen,
// tick by tick on fake links.

#include "tests/support/ModelSuite.h"

#include "devices/Models.h"

namespace {

const QString AnalogInput0 = QStringLiteral("LBAI(0)");

// The function codes of ZarnF's seven steps.
std::vector<int> zarnSteps()
{
    return {3, 3, 3, 3, 2, 1, 4};
}

// ZarnF with a model's reply rules.
ModelDescriptor zarnFWith(ReplyRules rules)
{
    ModelDescriptor model = zarnF();
    model.replyRules = rules;
    return model;
}
const Bytes AnalogInputs = readReply(4, {0, 1, 0xFF, 0xFE, 0x7F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0});

const ModelDescriptor& keepingErrorLabel()
{
    static const ModelDescriptor model = [] {
        ModelDescriptor keeping = zarnF();
        keeping.tcpStepsKeepingErrorLabel = {4, 6};
        return keeping;
    }();
    return model;
}

}  // namespace

class PollEngineTest : public QObject {
    Q_OBJECT
private slots:
    void cycleSendsEveryStepAndWraps_data();
    void cycleSendsEveryStepAndWraps();
    void stagedWriteIsSentOnceThenResumes();
    void stepAdvanceIsSoundForEveryValue();
    void stationTextDecidesRtuStation();
    void rtuReplyChecks_data();
    void rtuReplyChecks();
    void rtuReplyIsTakenBeforeTheNextSend();
    void rtuReplyRulesOfAModel_data();
    void rtuReplyRulesOfAModel();
    void tcpReplyChecks_data();
    void tcpReplyChecks();
    // A model whose common step 4 and step 6 leave the label over TCP.
    void errorLabelRuleIsPerStep_data() { addErrorLabelRows(keepingErrorLabel(), {4, 6}); }
    void errorLabelRuleIsPerStep() { checkErrorLabelRule(keepingErrorLabel()); }
    void tcpReplySplitOverArrivalsIsJoined();
    void tcpRepliesInOneArrivalAreTakenInTurn();
    void tcpSlowControllerTimesOut();
    void tcpIdsStartAgainWithEachConnection();
    void decodedWordsCountAsRead_data();
    void decodedWordsCountAsRead();
    void refusedStagedWriteIsShownAndTold_data();
    void refusedStagedWriteIsShownAndTold();
    void tcpLateRefusalOfStagedWrite_data();
    void tcpLateRefusalOfStagedWrite();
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
            // Over TCP each request has its own id, counting from 1.
            const Bytes expected = f.state.isRtu() ? requests[step - 1]
                                                   : withTransactionId(requests[step - 1], 7 * round + step);
            QCOMPARE(f.lastRequest(), expected);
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

// Whatever pollStep holds, the tick arrives at a step the cycle knows: one of
// the table (its request), one past it (nothing), or the staged write.
void PollEngineTest::stepAdvanceIsSoundForEveryValue()
{
    ScreenFixture f(ScreenFixture::Rtu, zarnF());
    f.connectLink();
    const Bytes staged = withCrc({1, 5, 0, 0, 0xFF, 0});
    for (int value = 0; value <= 255; ++value) {
        f.state.pollStep = std::uint8_t(value);
        f.state.requestFrame = staged;
        f.state.stagedResumeStep = 4;
        const std::size_t sentBefore = f.requestCount();
        f.sendTick();
        const int arrived = value == 7 ? 1 : std::min(value + 1, 255);
        QCOMPARE(int(f.state.stepInFlight), arrived);
        if (arrived <= 7) {
            QCOMPARE(f.requestCount(), sentBefore + 1);
            QCOMPARE(int(f.lastRequest()[1]), int(zarnSteps()[arrived - 1]));
        } else if (arrived <= 20) {
            QCOMPARE(f.requestCount(), sentBefore);
        } else {
            QCOMPARE(f.lastRequest(), staged);
            QCOMPARE(int(f.state.pollStep), 4);
        }
    }
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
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

void PollEngineTest::rtuReplyIsTakenBeforeTheNextSend()
{
    ScreenFixture f(ScreenFixture::Rtu, zarnF());
    f.connectLink();
    f.pollTo(7);
    // The reply is in, but the send tick comes before the receive tick.
    f.serial().receive(f.framed(AnalogInputs));
    QVERIFY(f.timer("Timerjs").isRunning());
    f.sendTick();
    QCOMPARE(f.text(AnalogInput0), QStringLiteral("1"));
    QCOMPARE(int(f.state.stepInFlight), 1);
    QVERIFY(f.timer("Timerjs").isRunning());
}

void PollEngineTest::rtuReplyRulesOfAModel_data()
{
    QTest::addColumn<bool>("goodReplyHidesErrorLabel");
    QTest::addColumn<bool>("lengthTestStopsTimeout");
    QTest::newRow("as every screen") << false << false;
    QTest::newRow("good reply hides the error label") << true << false;
    QTest::newRow("length test stops the time-out") << false << true;
}

void PollEngineTest::rtuReplyRulesOfAModel()
{
    QFETCH(bool, goodReplyHidesErrorLabel);
    QFETCH(bool, lengthTestStopsTimeout);
    const ModelDescriptor model = zarnFWith({goodReplyHidesErrorLabel, lengthTestStopsTimeout});
    ScreenFixture f(ScreenFixture::Rtu, model);
    f.connectLink();

    // An exception shows the error label; a good reply that matches no step
    // hides it only under the first rule.
    f.pollTo(7);
    f.reply({0x84, 2});
    QVERIFY(f.shown(QStringLiteral("lbyc")));
    f.sendTick();
    f.reply(AnalogInputs);
    QCOMPARE(f.shown(QStringLiteral("lbyc")), !goodReplyHidesErrorLabel);
    QCOMPARE(f.text(AnalogInput0), QStringLiteral("0"));

    // A frame from another station: under the second rule the time-out stops
    // all the same, and its label stays as it was.
    f.sendTick();
    f.timer("Timercs").fire();
    QVERIFY(f.shown(QStringLiteral("lbcs")));
    f.reply(AnalogInputs, 9);
    QCOMPARE(f.timer("Timercs").isRunning(), !lengthTestStopsTimeout);
    QVERIFY(f.shown(QStringLiteral("lbcs")));
    // Too few bytes for a reply pass no length test.
    f.sendTick();
    f.replyRaw({1, 3, 0, 0});
    QVERIFY(f.timer("Timercs").isRunning());
}

void PollEngineTest::tcpReplyChecks_data()
{
    QTest::addColumn<Bytes>("reply");  // its id is put in by the test
    QTest::addColumn<bool>("lastId");  // false: the id before the last request's
    QTest::addColumn<bool>("decoded");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("errorShown");

    Bytes good = tcpFrame(0, AnalogInputs);
    Bytes otherUnit = good;
    otherUnit[6] = 0xEE;  // the unit is not examined
    Bytes cutShort = good;
    cutShort.resize(cutShort.size() - 1);
    cutShort[5] -= 1;  // the length field says so: a whole frame that lacks data
    Bytes lengthBeyond = good;
    lengthBeyond[5] += 1;  // the rest never comes
    Bytes otherCount = good;
    otherCount[8] = 14;
    Bytes otherProtocol = good;
    otherProtocol[3] = 1;

    QTest::newRow("good") << good << true << true << true << false;
    QTest::newRow("good, any unit") << otherUnit << true << true << true << false;
    QTest::newRow("late reply to the step before") << good << false << false << false << false;
    QTest::newRow("exception") << tcpFrame(0, {0x84, 2}) << true << false << true << true;
    QTest::newRow("eight bytes") << tcpFrame(0, {4}) << true << false << false << false;
    QTest::newRow("cut short") << cutShort << true << false << true << false;
    QTest::newRow("length beyond the bytes") << lengthBeyond << true << false << false << false;
    QTest::newRow("byte count mismatch") << otherCount << true << false << true << false;
    QTest::newRow("protocol id not 0") << otherProtocol << true << false << false << false;
}

void PollEngineTest::tcpReplyChecks()
{
    QFETCH(Bytes, reply);
    QFETCH(bool, lastId);
    QFETCH(bool, decoded);
    QFETCH(bool, taken);
    QFETCH(bool, errorShown);
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    f.connectLink();
    f.pollTo(7);
    f.timer("Timercs").fire();
    QCOMPARE(int(f.state.tcpTimeoutCount), 1);

    f.replyRaw(withTransactionId(reply, f.lastTransactionId() - (lastId ? 0 : 1)));
    QCOMPARE(f.text(AnalogInput0), decoded ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(!f.timer("Timercs").isRunning(), taken);
    QCOMPARE(f.state.tcpTimeoutCount == 0, taken);
    QCOMPARE(f.shown(QStringLiteral("lbcs")), !taken);
    QCOMPARE(f.shown(QStringLiteral("lbyc")), errorShown);
}

void PollEngineTest::tcpReplySplitOverArrivalsIsJoined()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    f.connectLink();
    f.pollTo(7);
    const Bytes reply = f.framed(AnalogInputs);
    for (const auto& [from, to] : {std::pair{0, 4}, std::pair{4, 11}, std::pair{11, int(reply.size())}}) {
        QCOMPARE(f.text(AnalogInput0), QStringLiteral("0"));
        QVERIFY(f.timer("Timercs").isRunning());
        f.replyRaw(Bytes(reply.begin() + from, reply.begin() + to));
    }
    QCOMPARE(f.text(AnalogInput0), QStringLiteral("1"));
    QVERIFY(!f.timer("Timercs").isRunning());
}

void PollEngineTest::tcpRepliesInOneArrivalAreTakenInTurn()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    f.connectLink();
    f.pollTo(6);
    const Bytes lateCoils = f.framed(readReply(1, {0xFF}));
    f.sendTick();
    // The late reply to step 6 and the reply to step 7 arrive together:
    // only the one with step 7's id is taken.
    Bytes both = lateCoils;
    const Bytes inputs = f.framed(AnalogInputs);
    both.insert(both.end(), inputs.begin(), inputs.end());
    f.replyRaw(both);
    QCOMPARE(f.text(AnalogInput0), QStringLiteral("1"));
    QVERIFY(!f.lit(QStringLiteral("Shapejdz(0)")));

    // Two copies of one reply: both are taken, one after the other.
    f.pollTo(1);
    Bytes clock = f.framed(readReply(3, {0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const Bytes copy = clock;
    clock.insert(clock.end(), copy.begin(), copy.end());
    f.replyRaw(clock);
    QCOMPARE(f.text(QStringLiteral("Labelsj(0)")), QStringLiteral("9"));
    QCOMPARE(f.tcp().arrived.size(), std::size_t(0));
}

// A controller slower than the send interval answers every request after the
// next one went out: no reply is taken, and the time-out shows and counts.
void PollEngineTest::tcpSlowControllerTimesOut()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    f.connectLink();
    for (int tick = 0; tick < 60; ++tick) {
        f.sendTick();
        f.replyRaw(withTransactionId(f.framed(AnalogInputs), f.lastTransactionId() - 1));
        if (tick % 10 == 9)
            f.timer("Timercs").fire();
    }
    QCOMPARE(f.text(AnalogInput0), QStringLiteral("0"));
    QCOMPARE(f.platform.recordedMessages.texts, QStringList{QStringLiteral("超时太长，连接断开")});
    QCOMPARE(f.tcp().state(), TcpLink::Closed);
}

void PollEngineTest::tcpIdsStartAgainWithEachConnection()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    f.connectLink();
    f.pollTo(5);
    QCOMPARE(f.lastTransactionId(), 5);
    // Half a reply is left when the link drops; the new link starts clean.
    const Bytes inputs = f.framed(readReply(2, {1, 0}));
    f.replyRaw(Bytes(inputs.begin(), inputs.begin() + 5));
    f.click(QStringLiteral("duankai"));
    f.connectLink();
    f.sendTick();
    QCOMPARE(f.lastTransactionId(), 1);
    f.reply(readReply(3, {0, 42, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(f.text(QStringLiteral("Labelsj(0)")), QStringLiteral("42"));
}

void PollEngineTest::decodedWordsCountAsRead_data()
{
    addBothProtocols();
}

// A model marks the words its editors rewrite whole as read, step by step,
// from the station its request asked: over RTU the station box's when the
// request went out, over TCP the one unit every read goes to.
void PollEngineTest::decodedWordsCountAsRead()
{
    QFETCH(int, protocol);
    ModelDescriptor model = zarnF();
    model.portConfigQuantity = 5;
    model.portConfigDecode = {decode::marksRead(104, 2)};
    ScreenFixture f(ScreenFixture::Protocol(protocol), model);
    f.setStation(QStringLiteral("5"));
    const std::uint8_t station = f.state.isRtu() ? 5 : SingleRequestUnit;
    f.connectLink();
    f.pollTo(3);
    for (const std::uint16_t reg : {101, 102, 103, 104, 105})
        QVERIFY(!f.state.wordsRead.readFrom(reg, station));
    // The reply comes after the box has changed: it is still station 5's.
    f.setStation(QStringLiteral("6"));
    f.reply(readReply(3, Bytes(10, 0x10)), 5);
    for (const std::uint16_t reg : {101, 102, 103, 104, 105}) {
        QVERIFY(f.state.wordsRead.readFrom(reg, station));
        QVERIFY(!f.state.wordsRead.readFrom(reg, 6));
    }
    QVERIFY(!f.state.wordsRead.readFrom(106, station));
}

void PollEngineTest::refusedStagedWriteIsShownAndTold_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<Bytes>("reply");
    QTest::addColumn<QStringList>("messages");
    const QStringList refused{QStringLiteral("写入被拒绝，异常码: 0B")};
    for (const int protocol : {int(ScreenFixture::Rtu), int(ScreenFixture::Tcp)}) {
        const char* name = protocol == ScreenFixture::Rtu ? "rtu" : "tcp";
        QTest::addRow("%s echo", name) << protocol << Bytes{5, 0, 0, 0xFF, 0} << QStringList{};
        QTest::addRow("%s refused", name) << protocol << Bytes{0x85, 0x0B} << refused;
    }
}

void PollEngineTest::refusedStagedWriteIsShownAndTold()
{
    QFETCH(int, protocol);
    QFETCH(Bytes, reply);
    QFETCH(QStringList, messages);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnF());
    f.connectLink();
    f.pollTo(7);
    f.click(QStringLiteral("jdz(0)"));
    f.sendTick();
    QCOMPARE(f.state.stepInFlight, StagedWriteInFlight);

    // The write's reply is never decoded; a refusal is shown and told once,
    // after the engine's handler has returned.
    bool shownInsideHandler = false;
    f.platform.recordedMessages.onShow = [&](const QString&) { shownInsideHandler = true; };
    const Bytes frame = f.framed(reply);
    f.replyRaw(frame);
    QVERIFY(!shownInsideHandler);
    QVERIFY(!f.timer("Timercs").isRunning());
    QCOMPARE(f.shown(QStringLiteral("lbyc")), !messages.isEmpty());
    QVERIFY(!f.lit(QStringLiteral("Shapejdz(0)")));
    if (!f.state.isRtu())
        f.replyRaw(frame);  // the same refusal again
    QCoreApplication::processEvents();
    QCOMPARE(f.platform.recordedMessages.texts, messages);

    // The next refused write is told again.
    if (messages.isEmpty())
        return;
    f.click(QStringLiteral("jdz(1)"));
    f.sendTick();
    f.reply(reply);
    QCoreApplication::processEvents();
    QCOMPARE(f.platform.recordedMessages.texts, messages + messages);
}

enum class BeforeLateReply { Nothing, AnotherWrite, NewConnection };
Q_DECLARE_METATYPE(BeforeLateReply)

void PollEngineTest::tcpLateRefusalOfStagedWrite_data()
{
    QTest::addColumn<Bytes>("reply");  // to the first write, after later requests went out
    QTest::addColumn<BeforeLateReply>("before");
    QTest::addColumn<int>("reads");    // reads sent between the write and its reply
    QTest::addColumn<bool>("told");
    const Bytes refusal{0x85, 0x02};
    QTest::newRow("refusal after the next read") << refusal << BeforeLateReply::Nothing << 1 << true;
    QTest::newRow("refusal after a whole cycle") << refusal << BeforeLateReply::Nothing << 7 << true;
    QTest::newRow("echo after the next read") << Bytes{5, 0, 0, 0xFF, 0} << BeforeLateReply::Nothing << 1 << false;
    QTest::newRow("refusal of a write before the last") << refusal << BeforeLateReply::AnotherWrite << 1 << false;
    QTest::newRow("refusal from the connection before") << refusal << BeforeLateReply::NewConnection << 1 << false;
}

// A gateway slower than the send interval refuses a write after the next
// read went out: told as a timely refusal is, and nothing else changes.
void PollEngineTest::tcpLateRefusalOfStagedWrite()
{
    QFETCH(Bytes, reply);
    QFETCH(BeforeLateReply, before);
    QFETCH(int, reads);
    QFETCH(bool, told);
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    f.connectLink();
    f.pollTo(7);
    f.click(QStringLiteral("jdz(0)"));
    f.sendTick();
    const Bytes toFirstWrite = f.framed(reply);
    if (before == BeforeLateReply::AnotherWrite) {
        f.click(QStringLiteral("jdz(1)"));
        f.sendTick();
    } else if (before == BeforeLateReply::NewConnection) {
        f.click(QStringLiteral("duankai"));
        f.connectLink();
    }
    for (int read = 0; read < reads; ++read)
        f.sendTick();
    f.timer("Timercs").fire();  // the read in flight is overdue
    const int stepInFlight = f.state.stepInFlight;
    const int pollStep = f.state.pollStep;
    const int timeouts = f.state.tcpTimeoutCount;

    f.replyRaw(toFirstWrite);
    f.replyRaw(toFirstWrite);  // the same refusal again
    QCoreApplication::processEvents();
    QCOMPARE(f.platform.recordedMessages.texts,
             told ? QStringList{QStringLiteral("写入被拒绝，异常码: 02")} : QStringList{});
    QCOMPARE(f.shown(QStringLiteral("lbyc")), told);
    // The read in flight still waits for its own reply.
    QVERIFY(f.timer("Timercs").isRunning());
    QVERIFY(f.shown(QStringLiteral("lbcs")));
    QCOMPARE(int(f.state.tcpTimeoutCount), timeouts);
    QCOMPARE(int(f.state.stepInFlight), stepInFlight);
    QCOMPARE(int(f.state.pollStep), pollStep);
    QVERIFY(!f.lit(QStringLiteral("Shapejdz(0)")));
    QCOMPARE(f.text(AnalogInput0), QStringLiteral("0"));

    // And takes it when it comes.
    f.pollTo(7);
    f.reply(AnalogInputs);
    QCOMPARE(f.text(AnalogInput0), QStringLiteral("1"));
    QVERIFY(!f.timer("Timercs").isRunning());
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
