// The ZarnB model: 24 relays, each a state lamp and a button in three groups,
// the captions it opens with, the coil writes of its buttons, and a live
// cycle against a slave.

#include "tests/support/LiveScreen.h"

#include "devices/Models.h"

#include <QApplication>
#include <QGroupBox>

Q_DECLARE_METATYPE(Bytes)

namespace {

// The middle of a control, in the window's coordinates.
QPoint centreOf(const QWidget* control)
{
    return control->mapTo(control->window(), control->rect().center());
}

// A button's caption for each coil state: the action its click takes.
QStringList buttonCaptions(const QList<int>& onCoils)
{
    QStringList captions;
    for (int coil = 0; coil < 24; ++coil)
        captions << (onCoils.contains(coil) ? QStringLiteral("置0") : QStringLiteral("置1"));
    return captions;
}

}  // namespace

class ZarnBTest : public QObject {
    Q_OBJECT
private slots:
    void captionsWhenOpened_data() { addBothProtocols(); }
    void captionsWhenOpened();
    void relayRowsAreNumberedTopDown();
    void relayStates_data();
    void relayStates();
    void relayButtonsStageCoilWrites_data();
    void relayButtonsStageCoilWrites();
    void liveCycleAndRelayWrite_data() { addBothProtocols(); }
    void liveCycleAndRelayWrite();
};

void ZarnBTest::captionsWhenOpened()
{
    QFETCH(int, protocol);
    const bool rtu = protocol == ScreenFixture::Rtu;
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnB());
    QCOMPARE(f.screen->windowTitle(), QStringLiteral("ZarnBPLC 通讯测试"));
    QCOMPARE(f.texts({"Label1", "lbyc", "Label9", "Label11", "Label13", "Label14"}),
             (QStringList{"ZarnB  IP地址:", rtu ? "寄存器地址或CRC校验错误" : "寄存器地址错误", "串口1地址:",
                          "串口1波特率", "串口2地址:", "串口2波特率"}));
    QCOMPARE(f.timer("Timerjs").interval(), rtu ? 290 : 90);
    QVERIFY(f.shown(QStringLiteral("lbl(0)")));
    QVERIFY(!f.control(QStringLiteral("LbC3ADR")));
    QCOMPARE((QStringList{f.state.codeTexts[0], f.state.codeTexts[1]}), (QStringList{"置1", "置0"}));
    // Until the first read the lamps are black and the buttons bare.
    QCOMPARE(f.litAmong(QStringLiteral("DI"), 24), QList<int>{});
    QCOMPARE(f.texts(QStringLiteral("jdz"), 24), QStringList(24, QString()));
}

// Row j of group Qk.X reads Qk.j and holds lamp DI(8k+j) and button jdz(8k+j);
// the caption labels of Q1.X and Q2.X are numbered from the bottom.
void ZarnBTest::relayRowsAreNumberedTopDown()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnB());
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < 8; ++j) {
            const int coil = 8 * k + j;
            auto* caption = f.control<QLabel>(element(QStringLiteral("Label4"), k == 0 ? j : 8 * k + 7 - j));
            QVERIFY(caption);
            QCOMPARE(caption->text(), QStringLiteral("Q%1.%2").arg(k).arg(j));
            auto* group = qobject_cast<QGroupBox*>(caption->parentWidget());
            QVERIFY(group);
            QCOMPARE(group->title(), QStringLiteral("Q%1.X").arg(k));
            for (const QString& cell : {element(QStringLiteral("DI"), coil), element(QStringLiteral("jdz"), coil)}) {
                QWidget* control = f.control(cell);
                QCOMPARE(control->parentWidget(), group);
                QVERIFY(qAbs(centreOf(control).y() - centreOf(caption).y()) < caption->height());
            }
        }
    }
}

void ZarnBTest::relayStates_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<Bytes>("pdu");
    QTest::addColumn<QList<int>>("onCoils");
    const QList<int> firstRead{0, 1, 12, 23};
    newRowOverBothProtocols(QStringLiteral("Q0.0 alone"), readReply(1, {0x01, 0, 0}), QList<int>{0});
    newRowOverBothProtocols(QStringLiteral("Q2.7 alone"), readReply(1, {0, 0, 0x80}), QList<int>{23});
    newRowOverBothProtocols(QStringLiteral("a bit of every byte"), readReply(1, {0x80, 0x09, 0x40}),
                            QList<int>{7, 8, 11, 22});
    // Replies of another shape leave lamps and buttons as the first read left them.
    newRowOverBothProtocols(QStringLiteral("byte count 4"), readReply(1, {0, 0, 0, 0}), firstRead);
    newRowOverBothProtocols(QStringLiteral("as inputs"), readReply(2, {0, 0, 0}), firstRead);
}

void ZarnBTest::relayStates()
{
    QFETCH(int, protocol);
    QFETCH(Bytes, pdu);
    QFETCH(QList<int>, onCoils);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnB());
    f.connectLink();
    QCOMPARE(f.replyToStep(5, readReply(1, {0x03, 0x10, 0x80})), requestOver(protocol, {1, 0, 0, 0, 0x18}));
    f.replyToStep(5, pdu);
    QCOMPARE(f.litAmong(QStringLiteral("DI"), 24), onCoils);
    QCOMPARE(f.texts(QStringLiteral("jdz"), 24), buttonCaptions(onCoils));
}

void ZarnBTest::relayButtonsStageCoilWrites_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<Bytes>("coils");  // as last read; empty: not read yet
    QTest::addColumn<int>("button");
    QTest::addColumn<Bytes>("rtuWrite");
    const Bytes coil3On{0x08, 0, 0};
    newRowOverBothProtocols(QStringLiteral("coil 3 on"), Bytes{0, 0, 0}, 3, Bytes{1, 5, 0, 3, 0xFF, 0, 0x7C, 0x3A});
    newRowOverBothProtocols(QStringLiteral("coil 3 off"), coil3On, 3, Bytes{1, 5, 0, 3, 0, 0, 0x3D, 0xCA});
    newRowOverBothProtocols(QStringLiteral("coil 17, lamp DI(17) decides"), coil3On, 17,
                            withCrc({1, 5, 0, 17, 0xFF, 0}));
    newRowOverBothProtocols(QStringLiteral("before the first read: on"), Bytes{}, 3,
                            Bytes{1, 5, 0, 3, 0xFF, 0, 0x7C, 0x3A});
}

void ZarnBTest::relayButtonsStageCoilWrites()
{
    QFETCH(int, protocol);
    QFETCH(Bytes, coils);
    QFETCH(int, button);
    QFETCH(Bytes, rtuWrite);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnB());
    // Over TCP the unit is always 1, whatever the station box holds.
    f.setStation(protocol == ScreenFixture::Rtu ? QStringLiteral("1") : QStringLiteral("7"));
    f.connectLink();
    if (!coils.empty())
        f.replyToStep(5, readReply(1, coils));
    f.click(element(QStringLiteral("jdz"), button));
    QCOMPARE(int(f.state.pollStep), int(StagedWriteStep));
    QVERIFY(f.screen->isEnabled());
    f.sendTick();
    // The TCP request is the RTU one's PDU behind the header.
    const Bytes pdu(rtuWrite.begin() + 1, rtuWrite.end() - 2);
    QCOMPARE(f.lastRequestWithIdZero(), protocol == ScreenFixture::Rtu ? rtuWrite : tcpRequest(pdu));
    QCOMPARE(int(f.state.pollStep), 4);
    // Step 5 reads the coils back.
    f.sendTick();
    QCOMPARE(int(f.state.stepInFlight), 5);
}

void ZarnBTest::liveCycleAndRelayWrite()
{
    QFETCH(int, protocol);
    const auto slave = slaveOver(protocol);
    setHoldingRegisters(*slave, {{8, 59}, {27, 0xFFFF}, {102, 0x1007}, {95, 254}});
    slave->setCoil(8, true);
    LiveScreen f(LiveScreen::Protocol(protocol), zarnB());
    connectToSlave(f, *slave);

    const std::vector<Bytes> cycle = requestsOver(protocol, {{3, 0, 2, 0, 7}, {3, 0, 26, 0, 3}, {3, 0, 101, 0, 2},
                                                             {3, 0, 80, 0, 16}, {1, 0, 0, 0, 24}, {3, 0, 2, 0, 7}});
    QTRY_COMPARE_WITH_TIMEOUT(recordedCycle(protocol, *slave, cycle.front(), 5), cycle, PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.texts(QStringLiteral("jdz"), 24), buttonCaptions({8}), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.texts({"Labelsj(6)", "LbC2ADR", "LBC2bps", "LabelIP(15)"}),
                              (QStringList{"59", "-1", "19200,NONE,8,1", "254"}), PollWait);

    // The write, then step 5 reads the coils back.
    f.click(QStringLiteral("jdz(17)"));
    const Bytes write = requestOver(protocol, {5, 0, 17, 0xFF, 0});
    QTRY_VERIFY_WITH_TIMEOUT(indexOver(protocol, *slave, write) >= 0, PollWait);
    const int written = indexOver(protocol, *slave, write);
    QTRY_VERIFY(slave->requestCount() > written + 1);
    QCOMPARE(requestsWithIdZero(*slave, protocol)[written + 1], cycle[4]);
    QVERIFY(slave->coil(17));
    QTRY_COMPARE_WITH_TIMEOUT(f.litAmong(QStringLiteral("DI"), 24), (QList<int>{8, 17}), PollWait);
    QCOMPARE(f.text(QStringLiteral("jdz(17)")), QStringLiteral("置0"));
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

QTEST_MAIN(ZarnBTest)
#include "tst_zarnb.moc"
