// The ZarnA model: its 32 input lamps, the captions it opens with, its rule
// for the error label over RTU, the port-1 address editor with its own
// prompt, and a live cycle against a slave.

#include "tests/support/LiveScreen.h"

#include "devices/Models.h"
#include "devices/RowBuilders.h"

#include <QApplication>

Q_DECLARE_METATYPE(Bytes)

namespace {

const Bytes AllInputsOn = readReply(2, {0xFF, 0xFF, 0xFF, 0xFF});
const QList<int> EveryInput = [] {
    QList<int> all;
    for (int i = 0; i < 32; ++i)
        all << i;
    return all;
}();

}  // namespace

class ZarnATest : public QObject {
    Q_OBJECT
private slots:
    void captionsWhenOpened_data() { addBothProtocols(); }
    void captionsWhenOpened();
    void inputLamps_data();
    void inputLamps();
    void goodReplyAfterAnException_data();
    void goodReplyAfterAnException();
    void portAddressEditors_data();
    void portAddressEditors();
    void liveCycle_data() { addBothProtocols(); }
    void liveCycle();
};

void ZarnATest::captionsWhenOpened()
{
    QFETCH(int, protocol);
    const bool rtu = protocol == ScreenFixture::Rtu;
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnA());
    QCOMPARE(f.screen->windowTitle(), QStringLiteral("ZarnAPLC 通讯测试"));
    QCOMPARE(f.texts({"Label1", "lbyc", "Label9", "Label11", "Label13", "Label14"}),
             (QStringList{"ZarnA  IP地址:", rtu ? "寄存器地址或CRC校验错误" : "寄存器地址错误",
                          // The port-1 address caption ends in a full-width colon.
                          "串口1地址：", "串口1波特率:", "串口2地址:", "串口2波特率:"}));
    QCOMPARE(f.timer("Timerjs").interval(), rtu ? 250 : 90);
    // The screen opens without "未连接".
    QVERIFY(!f.shown(QStringLiteral("lbl(0)")));
    QVERIFY(!f.control(QStringLiteral("LbC3ADR")));
    // Input 8k + j is captioned Ik.j.
    QCOMPARE(f.texts(QStringLiteral("Label4"), 32), pointCaptions("I0.", 8) + pointCaptions("I1.", 8)
                                                        + pointCaptions("I2.", 8) + pointCaptions("I3.", 8));
    QCOMPARE(f.litAmong(QStringLiteral("DI"), 32), QList<int>{});
}

void ZarnATest::inputLamps_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("step");
    QTest::addColumn<Bytes>("pdu");
    QTest::addColumn<QList<int>>("litLamps");
    newRowOverBothProtocols(QStringLiteral("I0.0 alone"), 5, readReply(2, {0x01, 0, 0, 0}), QList<int>{0});
    newRowOverBothProtocols(QStringLiteral("I3.7 alone"), 5, readReply(2, {0, 0, 0, 0x80}), QList<int>{31});
    newRowOverBothProtocols(QStringLiteral("a bit of every byte"), 5, readReply(2, {0x80, 0x02, 0x10, 0x41}),
                            QList<int>{7, 9, 20, 24, 30});
    newRowOverBothProtocols(QStringLiteral("all off"), 5, readReply(2, {0, 0, 0, 0}), QList<int>{});
    // Replies of another shape leave every lamp lit as the first reply left it.
    newRowOverBothProtocols(QStringLiteral("inputs while step 4 is in flight"), 4, readReply(2, {0, 0, 0, 0}),
                            EveryInput);
    newRowOverBothProtocols(QStringLiteral("byte count 3"), 5, readReply(2, {0, 0, 0}), EveryInput);
    newRowOverBothProtocols(QStringLiteral("as coils"), 5, readReply(1, {0, 0, 0, 0}), EveryInput);
}

void ZarnATest::inputLamps()
{
    QFETCH(int, protocol);
    QFETCH(int, step);
    QFETCH(Bytes, pdu);
    QFETCH(QList<int>, litLamps);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnA());
    f.connectLink();
    QCOMPARE(f.replyToStep(5, AllInputsOn), requestOver(protocol, {2, 0, 0, 0, 0x20}));
    QCOMPARE(f.litAmong(QStringLiteral("DI"), 32), EveryInput);
    f.replyToStep(step, pdu);
    QCOMPARE(f.litAmong(QStringLiteral("DI"), 32), litLamps);
    // The cycle is five steps long.
    f.pollTo(5);
    f.sendTick();
    QCOMPARE(int(f.state.stepInFlight), 1);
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
    f.replyToStep(4, {0x83, 2});
    QVERIFY(f.shown(QStringLiteral("lbyc")));
    f.replyToStep(5, pdu);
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
    f.replyToStep(2, readReply(3, {0, 3, 0xFF, 0xFF, 0, 9}));
    QCOMPARE(f.texts({"LbC1ADR", "LbC2ADR"}), (QStringList{"3", "-1"}));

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

void ZarnATest::liveCycle()
{
    QFETCH(int, protocol);
    const auto slave = slaveOver(protocol);
    setHoldingRegisters(*slave, {{2, 103}, {26, 7}, {101, 0xD006}, {80, 192}});
    for (int input : {0, 13, 31})
        slave->setDiscreteInput(input, true);
    LiveScreen f(LiveScreen::Protocol(protocol), zarnA());
    connectToSlave(f, *slave);

    const std::vector<Bytes> cycle = requestsOver(protocol, {{3, 0, 2, 0, 7}, {3, 0, 26, 0, 3}, {3, 0, 101, 0, 2},
                                                             {3, 0, 80, 0, 16}, {2, 0, 0, 0, 32}, {3, 0, 2, 0, 7}});
    QTRY_COMPARE_WITH_TIMEOUT(recordedCycle(protocol, *slave, cycle.front(), 5), cycle, PollWait);
    // One value of each step; a reply a busy machine takes too late is
    // discarded, so the values may need another cycle.
    QTRY_COMPARE_WITH_TIMEOUT(f.litAmong(QStringLiteral("DI"), 32), (QList<int>{0, 13, 31}), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.texts({"Labelsj(0)", "LbC1ADR", "LBC1bps", "LabelIP(0)"}),
                              (QStringList{"103", "7", "9600,EVEN,8,1", "192"}), PollWait);
    QCOMPARE(f.state.serialConfigWords[0], 53254);
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

QTEST_MAIN(ZarnATest)
#include "tst_zarna.moc"
