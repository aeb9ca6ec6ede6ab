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

}  // namespace

class ZarnBTest : public QObject {
    Q_OBJECT
private slots:
    void captionsWhenOpened_data();
    void captionsWhenOpened();
    void relayRowsAreNumberedTopDown();
    void relayStates_data();
    void relayStates();
    void repliesOfAnotherShapeChangeNothing_data();
    void repliesOfAnotherShapeChangeNothing();
    void relayButtonsStageCoilWrites_data();
    void relayButtonsStageCoilWrites();
    void liveCycleAndRelayWrite_data();
    void liveCycleAndRelayWrite();
};

void ZarnBTest::captionsWhenOpened_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("errorCaption");
    QTest::addColumn<int>("receiveInterval");
    QTest::newRow("rtu") << int(ScreenFixture::Rtu) << QStringLiteral("寄存器地址或CRC校验错误") << 290;
    QTest::newRow("tcp") << int(ScreenFixture::Tcp) << QStringLiteral("寄存器地址错误") << 90;
}

void ZarnBTest::captionsWhenOpened()
{
    QFETCH(int, protocol);
    QFETCH(QString, errorCaption);
    QFETCH(int, receiveInterval);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnB());
    QCOMPARE(f.screen->windowTitle(), QStringLiteral("ZarnBPLC 通讯测试"));
    QCOMPARE(f.text(QStringLiteral("Label1")), QStringLiteral("ZarnB  IP地址:"));
    QCOMPARE(f.text(QStringLiteral("lbyc")), errorCaption);
    QCOMPARE(f.timer("Timerjs").interval(), receiveInterval);
    QCOMPARE(f.shown(QStringLiteral("lbl(0)")), true);
    QCOMPARE(f.text(QStringLiteral("Label9")), QStringLiteral("串口1地址:"));
    QCOMPARE(f.text(QStringLiteral("Label13")), QStringLiteral("串口2地址:"));
    QVERIFY(!f.control(QStringLiteral("LbC3ADR")));
    QCOMPARE(f.state.codeTexts[0], QStringLiteral("置1"));
    QCOMPARE(f.state.codeTexts[1], QStringLiteral("置0"));
    for (int coil = 0; coil < 24; ++coil) {
        QVERIFY(!f.lit(element(QStringLiteral("DI"), coil)));
        QCOMPARE(f.text(element(QStringLiteral("jdz"), coil)), QString());
    }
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
    QTest::addColumn<Bytes>("data");
    QTest::addColumn<QList<int>>("onCoils");
    newRowOverBothProtocols(QStringLiteral("Q0.0 alone"), Bytes{0x01, 0, 0}, QList<int>{0});
    newRowOverBothProtocols(QStringLiteral("Q2.7 alone"), Bytes{0, 0, 0x80}, QList<int>{23});
    newRowOverBothProtocols(QStringLiteral("a bit of every byte"), Bytes{0x80, 0x09, 0x40}, QList<int>{7, 8, 11, 22});
    newRowOverBothProtocols(QStringLiteral("all off"), Bytes{0, 0, 0}, QList<int>{});
}

void ZarnBTest::relayStates()
{
    QFETCH(int, protocol);
    QFETCH(Bytes, data);
    QFETCH(QList<int>, onCoils);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnB());
    f.connectLink();
    f.pollTo(5);
    QCOMPARE(f.lastRequestWithIdZero(), protocol == ScreenFixture::Rtu ? (Bytes{1, 1, 0, 0, 0, 0x18, 0x3C, 0x00})
                                                              : (Bytes{0, 0, 0, 0, 0, 6, 1, 1, 0, 0, 0, 0x18}));
    f.reply(readReply(1, {0xFF, 0xFF, 0xFF}));
    f.pollTo(5);
    f.reply(readReply(1, data));
    for (int coil = 0; coil < 24; ++coil) {
        const bool on = onCoils.contains(coil);
        QCOMPARE(f.lit(element(QStringLiteral("DI"), coil)), on);
        QCOMPARE(f.text(element(QStringLiteral("jdz"), coil)), on ? QStringLiteral("置0") : QStringLiteral("置1"));
    }
}

void ZarnBTest::repliesOfAnotherShapeChangeNothing_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<Bytes>("pdu");
    newRowOverBothProtocols(QStringLiteral("byte count 4"), readReply(1, {0xFF, 0xFF, 0xFF, 0xFF}));
    newRowOverBothProtocols(QStringLiteral("as inputs"), readReply(2, {0xFF, 0xFF, 0xFF}));
}

void ZarnBTest::repliesOfAnotherShapeChangeNothing()
{
    QFETCH(int, protocol);
    QFETCH(Bytes, pdu);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnB());
    f.connectLink();
    f.pollTo(5);
    f.reply(pdu);
    for (int coil = 0; coil < 24; ++coil) {
        QVERIFY(!f.lit(element(QStringLiteral("DI"), coil)));
        QCOMPARE(f.text(element(QStringLiteral("jdz"), coil)), QString());
    }
}

void ZarnBTest::relayButtonsStageCoilWrites_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<Bytes>("coils");  // as last read; empty: not read yet
    QTest::addColumn<int>("button");
    QTest::addColumn<Bytes>("rtuWrite");
    QTest::addColumn<Bytes>("tcpWrite");
    const Bytes coil3On{0x08, 0, 0};
    newRowOverBothProtocols(QStringLiteral("coil 3 on"), Bytes{0, 0, 0}, 3, Bytes{1, 5, 0, 3, 0xFF, 0, 0x7C, 0x3A},
                            Bytes{0, 0, 0, 0, 0, 6, 1, 5, 0, 3, 0xFF, 0});
    newRowOverBothProtocols(QStringLiteral("coil 3 off"), coil3On, 3, Bytes{1, 5, 0, 3, 0, 0, 0x3D, 0xCA},
                            Bytes{0, 0, 0, 0, 0, 6, 1, 5, 0, 3, 0, 0});
    newRowOverBothProtocols(QStringLiteral("coil 17, lamp DI(17) decides"), coil3On, 17,
                            withCrc({1, 5, 0, 17, 0xFF, 0}), Bytes{0, 0, 0, 0, 0, 6, 1, 5, 0, 17, 0xFF, 0});
    newRowOverBothProtocols(QStringLiteral("before the first read: on"), Bytes{}, 3,
                            Bytes{1, 5, 0, 3, 0xFF, 0, 0x7C, 0x3A}, Bytes{0, 0, 0, 0, 0, 6, 1, 5, 0, 3, 0xFF, 0});
}

void ZarnBTest::relayButtonsStageCoilWrites()
{
    QFETCH(int, protocol);
    QFETCH(Bytes, coils);
    QFETCH(int, button);
    QFETCH(Bytes, rtuWrite);
    QFETCH(Bytes, tcpWrite);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnB());
    // Over TCP the unit is always 1, whatever the station box holds.
    f.setStation(protocol == ScreenFixture::Rtu ? QStringLiteral("1") : QStringLiteral("7"));
    f.connectLink();
    if (!coils.empty()) {
        f.pollTo(5);
        f.reply(readReply(1, coils));
    }
    f.click(element(QStringLiteral("jdz"), button));
    QCOMPARE(int(f.state.pollStep), int(StagedWriteStep));
    QVERIFY(f.screen->isEnabled());
    f.sendTick();
    QCOMPARE(f.lastRequestWithIdZero(), protocol == ScreenFixture::Rtu ? rtuWrite : tcpWrite);
    QCOMPARE(int(f.state.pollStep), 4);
    // Step 5 reads the coils back.
    f.sendTick();
    QCOMPARE(int(f.state.stepInFlight), 5);
}

void ZarnBTest::liveCycleAndRelayWrite_data()
{
    addBothProtocols();
}

void ZarnBTest::liveCycleAndRelayWrite()
{
    QFETCH(int, protocol);
    const auto slave = slaveOver(protocol);
    slave->setHoldingRegister(8, 59);
    slave->setHoldingRegister(27, 0xFFFF);
    slave->setHoldingRegister(102, 0x1007);
    slave->setHoldingRegister(95, 254);
    slave->setCoil(8, true);
    LiveScreen f(LiveScreen::Protocol(protocol), zarnB());
    connectToSlave(f, *slave);

    const std::vector<Bytes> cycle = requestsOver(
        protocol, {{3, 0, 2, 0, 7}, {3, 0, 26, 0, 3}, {3, 0, 101, 0, 2}, {3, 0, 80, 0, 16}, {1, 0, 0, 0, 24}, {3, 0, 2, 0, 7}});
    QTRY_COMPARE_WITH_TIMEOUT(recordedCycle(protocol, *slave, cycle.front(), 5), cycle, PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("jdz(8)")), QStringLiteral("置0"), PollWait);
    QVERIFY(f.lit(QStringLiteral("DI(8)")));
    QCOMPARE(f.text(QStringLiteral("jdz(17)")), QStringLiteral("置1"));
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("Labelsj(6)")), QStringLiteral("59"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LbC2ADR")), QStringLiteral("-1"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LBC2bps")), QStringLiteral("19200,NONE,8,1"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LabelIP(15)")), QStringLiteral("254"), PollWait);

    // The write, then step 5 reads the coils back.
    f.click(QStringLiteral("jdz(17)"));
    const Bytes write = requestOver(protocol, {5, 0, 17, 0xFF, 0});
    QTRY_VERIFY_WITH_TIMEOUT(indexOver(protocol, *slave, write) >= 0, PollWait);
    const int written = indexOver(protocol, *slave, write);
    QTRY_VERIFY(slave->requestCount() > written + 1);
    QCOMPARE(requestsWithIdZero(*slave, protocol)[written + 1], cycle[4]);
    QVERIFY(slave->coil(17));
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("jdz(17)")), QStringLiteral("置0"), PollWait);
    QVERIFY(f.lit(QStringLiteral("DI(17)")));
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

QTEST_MAIN(ZarnBTest)
#include "tst_zarnb.moc"
