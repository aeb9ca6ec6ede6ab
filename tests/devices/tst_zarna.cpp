// The ZarnA model: its 32 input lamps, the captions it opens with, the port-1
// address editor with its own prompt, and a live cycle against a slave.

#include "tests/support/LiveScreen.h"

#include "devices/Models.h"

#include <QApplication>

Q_DECLARE_METATYPE(Bytes)

class ZarnATest : public QObject {
    Q_OBJECT
private slots:
    void captionsWhenOpened_data();
    void captionsWhenOpened();
    void inputLamps_data();
    void inputLamps();
    void repliesOfAnotherShapeChangeNothing_data();
    void repliesOfAnotherShapeChangeNothing();
    void goodReplyAfterAnException_data();
    void goodReplyAfterAnException();
    void portAddressEditors_data();
    void portAddressEditors();
    void liveCycle_data();
    void liveCycle();
};

void ZarnATest::captionsWhenOpened_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("errorCaption");
    QTest::addColumn<int>("receiveInterval");
    QTest::newRow("rtu") << int(ScreenFixture::Rtu) << QStringLiteral("寄存器地址或CRC校验错误") << 250;
    QTest::newRow("tcp") << int(ScreenFixture::Tcp) << QStringLiteral("寄存器地址错误") << 90;
}

void ZarnATest::captionsWhenOpened()
{
    QFETCH(int, protocol);
    QFETCH(QString, errorCaption);
    QFETCH(int, receiveInterval);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnA());
    QCOMPARE(f.screen->windowTitle(), QStringLiteral("ZarnAPLC 通讯测试"));
    QCOMPARE(f.text(QStringLiteral("Label1")), QStringLiteral("ZarnA  IP地址:"));
    QCOMPARE(f.text(QStringLiteral("lbyc")), errorCaption);
    QCOMPARE(f.timer("Timerjs").interval(), receiveInterval);
    // The screen opens without "未连接".
    QVERIFY(!f.shown(QStringLiteral("lbl(0)")));
    QCOMPARE(f.text(QStringLiteral("Label9")), QStringLiteral("串口1地址："));
    QCOMPARE(f.text(QStringLiteral("Label11")), QStringLiteral("串口1波特率:"));
    QCOMPARE(f.text(QStringLiteral("Label13")), QStringLiteral("串口2地址:"));
    QCOMPARE(f.text(QStringLiteral("Label14")), QStringLiteral("串口2波特率:"));
    QVERIFY(!f.control(QStringLiteral("LbC3ADR")));
    for (int k = 0; k < 4; ++k) {
        for (int j = 0; j < 8; ++j) {
            const int input = 8 * k + j;
            QCOMPARE(f.text(element(QStringLiteral("Label4"), input)), QStringLiteral("I%1.%2").arg(k).arg(j));
            QVERIFY(!f.lit(element(QStringLiteral("DI"), input)));
        }
    }
}

void ZarnATest::inputLamps_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<Bytes>("data");
    QTest::addColumn<QList<int>>("litLamps");
    newRowOverBothProtocols(QStringLiteral("I0.0 alone"), Bytes{0x01, 0, 0, 0}, QList<int>{0});
    newRowOverBothProtocols(QStringLiteral("I3.7 alone"), Bytes{0, 0, 0, 0x80}, QList<int>{31});
    newRowOverBothProtocols(QStringLiteral("a bit of every byte"), Bytes{0x80, 0x02, 0x10, 0x41},
                            QList<int>{7, 9, 20, 24, 30});
    newRowOverBothProtocols(QStringLiteral("all off"), Bytes{0, 0, 0, 0}, QList<int>{});
}

void ZarnATest::inputLamps()
{
    QFETCH(int, protocol);
    QFETCH(Bytes, data);
    QFETCH(QList<int>, litLamps);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnA());
    f.connectLink();
    f.pollTo(5);
    QCOMPARE(f.lastRequestWithIdZero(), protocol == ScreenFixture::Rtu ? (Bytes{1, 2, 0, 0, 0, 0x20, 0x79, 0xD2})
                                                              : (Bytes{0, 0, 0, 0, 0, 6, 1, 2, 0, 0, 0, 0x20}));
    // Every reply repaints all 32 lamps: the second one turns the first one's off.
    f.reply(readReply(2, {0xFF, 0xFF, 0xFF, 0xFF}));
    f.pollTo(5);
    f.reply(readReply(2, data));
    for (int i = 0; i < 32; ++i)
        QCOMPARE(f.lit(element(QStringLiteral("DI"), i)), litLamps.contains(i));
    f.sendTick();
    QCOMPARE(int(f.state.stepInFlight), 1);
}

void ZarnATest::repliesOfAnotherShapeChangeNothing_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("stepInFlight");
    QTest::addColumn<Bytes>("pdu");
    newRowOverBothProtocols(QStringLiteral("inputs while step 4 is in flight"), 4, readReply(2, {1, 1, 1, 1}));
    newRowOverBothProtocols(QStringLiteral("step 5 with byte count 3"), 5, readReply(2, {1, 1, 1}));
    newRowOverBothProtocols(QStringLiteral("step 5 as coils"), 5, readReply(1, {1, 1, 1, 1}));
}

void ZarnATest::repliesOfAnotherShapeChangeNothing()
{
    QFETCH(int, protocol);
    QFETCH(int, stepInFlight);
    QFETCH(Bytes, pdu);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnA());
    f.connectLink();
    f.pollTo(stepInFlight);
    f.reply(pdu);
    for (int i = 0; i < 32; ++i)
        QVERIFY(!f.lit(element(QStringLiteral("DI"), i)));
    QCOMPARE(f.text(QStringLiteral("LabelIP(0)")), QStringLiteral("0"));
}

void ZarnATest::goodReplyAfterAnException_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<Bytes>("pdu");
    QTest::addColumn<bool>("errorShown");
    const Bytes inputs = readReply(2, {0x01, 0, 0, 0});
    const Bytes unmatched = readReply(2, {0x01, 0, 0});
    // Over RTU any good reply hides the label before it is matched.
    QTest::newRow("rtu, matched") << int(ScreenFixture::Rtu) << inputs << false;
    QTest::newRow("rtu, matching no step") << int(ScreenFixture::Rtu) << unmatched << false;
    // Over TCP only a decoded reply hides it.
    QTest::newRow("tcp, matched") << int(ScreenFixture::Tcp) << inputs << false;
    QTest::newRow("tcp, matching no step") << int(ScreenFixture::Tcp) << unmatched << true;
}

void ZarnATest::goodReplyAfterAnException()
{
    QFETCH(int, protocol);
    QFETCH(Bytes, pdu);
    QFETCH(bool, errorShown);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnA());
    f.connectLink();
    f.pollTo(4);
    f.reply({0x83, 2});
    QVERIFY(f.shown(QStringLiteral("lbyc")));
    f.pollTo(5);
    f.reply(pdu);
    QCOMPARE(f.shown(QStringLiteral("lbyc")), errorShown);
    QCOMPARE(f.lit(QStringLiteral("DI(0)")), pdu.size() == 6);
}

void ZarnATest::portAddressEditors_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<Bytes>("write");
    // The port-1 prompt ends in a full-width colon, as its caption does.
    newRowOverBothProtocols(QStringLiteral("port 1"), QStringLiteral("LbC1ADR"), QStringLiteral("串口1地址："),
                            Bytes{6, 0, 26, 0, 5});
    newRowOverBothProtocols(QStringLiteral("port 2"), QStringLiteral("LbC2ADR"), QStringLiteral("串口2地址:"),
                            Bytes{6, 0, 27, 0, 5});
}

void ZarnATest::portAddressEditors()
{
    QFETCH(int, protocol);
    QFETCH(QString, control);
    QFETCH(QString, prompt);
    QFETCH(Bytes, write);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnA());
    f.connectLink();
    f.pollTo(2);
    f.reply(readReply(3, {0, 3, 0xFF, 0xFF, 0, 9}));
    QCOMPARE(f.text(QStringLiteral("LbC1ADR")), QStringLiteral("3"));
    QCOMPARE(f.text(QStringLiteral("LbC2ADR")), QStringLiteral("-1"));

    const auto seen = f.commitRegisterEditor(control, QStringLiteral("5"));
    QCOMPARE(seen.prompt, prompt);
    QCOMPARE(seen.preset, f.text(control));
    QVERIFY(seen.screenDisabled);
    QVERIFY(f.screen->isEnabled());
    f.sendTick();
    QCOMPARE(f.lastRequestWithIdZero(), requestOver(protocol, write));
    // Step 2 reads the address back.
    f.sendTick();
    QCOMPARE(f.lastRequestWithIdZero(), requestOver(protocol, {3, 0, 26, 0, 3}));
}

void ZarnATest::liveCycle_data()
{
    addBothProtocols();
}

void ZarnATest::liveCycle()
{
    QFETCH(int, protocol);
    const auto slave = slaveOver(protocol);
    slave->setHoldingRegister(2, 103);
    slave->setHoldingRegister(26, 7);
    slave->setHoldingRegister(101, 0xD006);
    slave->setHoldingRegister(80, 192);
    for (int input : {0, 13, 31})
        slave->setDiscreteInput(input, true);
    LiveScreen f(LiveScreen::Protocol(protocol), zarnA());
    connectToSlave(f, *slave);

    const std::vector<Bytes> cycle = requestsOver(
        protocol, {{3, 0, 2, 0, 7}, {3, 0, 26, 0, 3}, {3, 0, 101, 0, 2}, {3, 0, 80, 0, 16}, {2, 0, 0, 0, 32}, {3, 0, 2, 0, 7}});
    QTRY_COMPARE_WITH_TIMEOUT(recordedCycle(protocol, *slave, cycle.front(), 5), cycle, PollWait);
    // One value of each step; a reply a busy machine takes too late is
    // discarded, so each waits for the next cycle if need be.
    QTRY_VERIFY_WITH_TIMEOUT(f.lit(QStringLiteral("DI(31)")), PollWait);
    QVERIFY(f.lit(QStringLiteral("DI(0)")));
    QVERIFY(f.lit(QStringLiteral("DI(13)")));
    QVERIFY(!f.lit(QStringLiteral("DI(12)")));
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("Labelsj(0)")), QStringLiteral("103"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LbC1ADR")), QStringLiteral("7"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LBC1bps")), QStringLiteral("9600,EVEN,8,1"), PollWait);
    QCOMPARE(f.state.serialConfigWords[0], 53254);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LabelIP(0)")), QStringLiteral("192"), PollWait);
    QVERIFY(!f.shown(QStringLiteral("lbcs")));
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

QTEST_MAIN(ZarnATest)
#include "tst_zarna.moc"
