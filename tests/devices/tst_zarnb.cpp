// The ZarnB model: 24 relays, each a state lamp DI and a button in three
// groups whose caption labels count two ways, and the coil writes of the
// buttons, read back by step 5.

#include "tests/support/ModelSuite.h"

#include "devices/Models.h"
#include "devices/RowBuilders.h"

namespace {

// Passed alike to lampsShown, relaysShown and element, so the opening, decoding and layout tests
// all look at the same lamps, DI(0) to DI(23).
const QString StateLamps = QStringLiteral("DI");

// The middle of a control, in the window's coordinates.
QPoint centreOf(const QWidget* control)
{
    // Mapped to the window because rect() is relative to the control itself; only with one shared
    // origin can the heights of two controls be compared.
    return control->mapTo(control->window(), control->rect().center());
}

}  // namespace

// Qt Test runs each private slot as a test, after the slot of the same name with _data has filled
// its table. The opening, decoding, error label and live cycle go to shared checks with zarnB() as
// the model. The layout test pins the numbering 8k + j, which the write tests then use both as
// button index and as coil address.
class ZarnBTest : public QObject {
    Q_OBJECT
private slots:
    void opening_data() { addOpeningRows(QStringLiteral("寄存器地址错误"), 290); }
    void opening();
    void relayRowsAreNumberedTopDown();
    void decoding_data();
    void decoding() { checkDecoding(zarnB()); }
    void errorLabel_data() { addErrorLabelRows(zarnB(), {}); }
    void errorLabel() { checkErrorLabelRule(zarnB()); }
    void relayButtonsStageCoilWrites_data();
    void relayButtonsStageCoilWrites();
    void liveCycle_data() { addBothProtocols(); }
    void liveCycle();
    void liveRelayWriteIsReadBack_data() { addBothProtocols(); }
    void liveRelayWriteIsReadBack();
};

void ZarnBTest::opening()
{
    // Until the first read the lamps are black and the buttons bare.
    checkOpening(zarnB(), lampsShown(StateLamps, 0, "00000000 00000000 00000000")
                              + valuesShown(QStringLiteral("jdz"), 0, QStringList(24, QString()))
                              + QStringList{"Frame4(0)=Q0.X", "Frame4(1)=Q1.X", "Frame4(2)=Q2.X",
                                            "Label4(0)=Q0.0", "Label4(15)=Q1.0", "Label4(16)=Q2.7",
                                            "Label9=串口1地址:", "Label11=串口1波特率", "Label13=串口2地址:",
                                            "Label14=串口2波特率", "LbC3ADR=absent", "Shapejdz(0)=absent",
                                            "lbl(0)=未连接"});
}

// Row j of group Qk.X reads Qk.j and holds lamp DI(8k+j) and button jdz(8k+j);
// the caption labels of Q1.X and Q2.X are numbered from the bottom.
void ZarnBTest::relayRowsAreNumberedTopDown()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnB());
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < 8; ++j) {
            const int coil = 8 * k + j;
            // Group 0 uses the row as it is. In the others the index runs backwards: k = 1, j = 0
            // gives Label4(15), which reads Q1.0, and k = 2, j = 7 gives Label4(16), which reads
            // Q2.7.
            auto* caption = f.control<QLabel>(element(QStringLiteral("Label4"), k == 0 ? j : 8 * k + 7 - j));
            // A failed QVERIFY returns from the slot, so a missing caption ends the test before it
            // is dereferenced.
            QVERIFY(caption);
            QCOMPARE(caption->text(), QStringLiteral("Q%1.%2").arg(k).arg(j));
            QWidget* group = caption->parentWidget();
            QCOMPARE(group->objectName(), element(QStringLiteral("Frame4"), k));
            // Only the caption index is mirrored. Lamp and button take the coil number directly,
            // so mirroring them too would put Q1.0's lamp in the row of Q1.7.
            for (const QString& cell : {element(StateLamps, coil), element(QStringLiteral("jdz"), coil)}) {
                QWidget* control = f.control(cell);
                QCOMPARE(control->parentWidget(), group);
                // Controls in one row may differ in height, so their centres need only lie less
                // than one caption height apart.
                QVERIFY(qAbs(centreOf(control).y() - centreOf(caption).y()) < caption->height());
            }
        }
    }
}

void ZarnBTest::decoding_data()
{
    addDecodingColumns();
    // Coils are packed lowest bit first: 0x03 is coils 0 and 1, 0x10 is coil 8 + 4 = 12, 0x80 is
    // coil 16 + 7 = 23. Shown, that is 11000000 00001000 00000001, the picture the last two rows
    // expect to find unchanged.
    const Bytes firstRead = readReply(1, {0x03, 0x10, 0x80});
    // The step reads registers 26 to 28. 0xFFFF must show as -1, so a station is taken as a signed
    // word.
    newDecodingRow("port stations, register 28 not shown", 2, readReply(3, {0, 4, 0xFF, 0xFF, 0, 6}),
                   {"LbC1ADR=4", "LbC2ADR=-1"});
    // 0xF006 stands for no valid setting and must turn its label to the error text, while the
    // other word of the same reply is still shown normally.
    newDecodingRow("port settings", 3, readReply(3, {0x90, 0x08, 0xF0, 0x06}),
                   {"LBC1bps=38400,ODD,8,1", "LBC2bps=设置错误"});
    newDecodingRow("Q0.0 alone", 5, readReply(1, {0x01, 0, 0}),
                   relaysShown("10000000 00000000 00000000", StateLamps));
    // Together with the row for Q0.0 this pins both ends of the pattern, so reversed bits or
    // reversed bytes cannot pass.
    newDecodingRow("Q2.7 alone, the bottom row of Q2.X", 5, readReply(1, {0, 0, 0x80}),
                   relaysShown("00000000 00000000 00000001", StateLamps));
    // The second reply sets coils 7, 8, 11 and 22, none of which the first one set. Code that lit
    // lamps without also clearing them would fail here.
    newDecodingRow("every reply repaints all 24", 5, {firstRead, readReply(1, {0x80, 0x09, 0x40})},
                   relaysShown("00000001 10010000 00000010", StateLamps));
    // 24 coils fill three bytes. The zeros of the four-byte reply would have cleared the lamps, so
    // the old picture shows that it was dropped whole.
    newDecodingRow("coils with byte count 4", 5, {firstRead, readReply(1, {0, 0, 0, 0})},
                   relaysShown("11000000 00001000 00000001", StateLamps));
    // The length is right but the function code is 2 instead of 1, so the length alone must not be
    // enough to accept a reply.
    newDecodingRow("inputs in place of coils", 5, {firstRead, readReply(2, {0, 0, 0})},
                   relaysShown("11000000 00001000 00000001", StateLamps));
}

void ZarnBTest::relayButtonsStageCoilWrites_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<Bytes>("coils");  // as last read; empty: not read yet
    QTest::addColumn<int>("button");
    // Held as a whole RTU frame for both protocols. For TCP the test cuts the station in front and
    // the two CRC bytes at the end: {1, 5, 0, 3, 0xFF, 0, 0x7C, 0x3A} leaves {5, 0, 3, 0xFF, 0}.
    QTest::addColumn<Bytes>("rtuWrite");
    const Bytes coil3On{0x08, 0, 0};
    // A click asks for the opposite of the last reading: 0xFF00 switches the coil on, 0x0000
    // switches it off.
    newRowOverBothProtocols(QStringLiteral("coil 3 on"), Bytes{0, 0, 0}, 3, Bytes{1, 5, 0, 3, 0xFF, 0, 0x7C, 0x3A});
    newRowOverBothProtocols(QStringLiteral("coil 3 off"), coil3On, 3, Bytes{1, 5, 0, 3, 0, 0, 0x3D, 0xCA});
    // Coil 3 is on and coil 17 off, so the request must say on. A button that looked at another
    // coil's state could ask for off.
    newRowOverBothProtocols(QStringLiteral("coil 17, lamp DI(17) decides"), coil3On, 17,
                            withCrc({1, 5, 0, 17, 0xFF, 0}));
    // Without a reading the click counts the coil as off. The empty coils make the test skip the
    // step-5 reply.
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
    // The texts name the action, not the state: the live cycle expects 置0 beside a lit lamp and 置1
    // beside a dark one.
    QCOMPARE((QStringList{f.state.codeTexts[0], f.state.codeTexts[1]}), (QStringList{"置1", "置0"}));
    // Over TCP the unit is always 1, whatever the station box holds.
    f.setStation(protocol == ScreenFixture::Rtu ? QStringLiteral("1") : QStringLiteral("7"));
    f.connectLink();
    if (!coils.empty())
        f.replyToStep(5, readReply(1, coils));
    f.click(element(QStringLiteral("jdz"), button));
    // The click only stages the write by moving the poll step; the request compared below is the
    // one the next send tick produces.
    QCOMPARE(int(f.state.pollStep), int(StagedWriteStep));
    QVERIFY(f.screen->isEnabled());
    f.sendTick();
    // The TCP request is the RTU one's PDU behind the header.
    const Bytes pdu(rtuWrite.begin() + 1, rtuWrite.end() - 2);
    QCOMPARE(f.lastRequestWithIdZero(), protocol == ScreenFixture::Rtu ? rtuWrite : tcpFrame(0, pdu));
    // Left one short of the coil read, so the next tick goes to step 5 instead of starting the
    // round again.
    QCOMPARE(int(f.state.pollStep), 4);
    // Step 5 reads the coils back.
    f.sendTick();
    QCOMPARE(int(f.state.stepInFlight), 5);
}

void ZarnBTest::liveCycle()
{
    // Each entry is a request without station or CRC: function, start address, count, high bytes
    // first. {1, 0, 0, 0, 24} asks for 24 coils from address 0.
    checkLiveCycle(zarnB(), {{3, 0, 2, 0, 7}, {3, 0, 26, 0, 3}, {3, 0, 101, 0, 2}, {3, 0, 80, 0, 16}, {1, 0, 0, 0, 24}},
                   {"Labelsj(6)=15", "LbC2ADR=2", "LBC2bps=9600,NONE,8,1", "LabelIP(15)=1", "DI(1)=on", "jdz(1)=置0",
                    "DI(23)=on", "DI(22)=off", "jdz(22)=置1"});
}

// A click writes the coil on the controller, and step 5 reads it back next.
void ZarnBTest::liveRelayWriteIsReadBack()
{
    QFETCH(int, protocol);
    const auto slave = slaveOver(protocol);
    LiveScreen f(LiveScreen::Protocol(protocol), zarnB());
    connectToSlave(f, *slave);
    // The button is bare until the first read, so this text proves that coil 17 was read as off. A
    // click before that would also ask for on, but would not test the reading.
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("jdz(17)")), QStringLiteral("置1"), PollWait);

    f.click(QStringLiteral("jdz(17)"));
    const Bytes write = requestOver(protocol, {5, 0, 17, 0xFF, 0});
    QTRY_VERIFY_WITH_TIMEOUT(indexOver(protocol, *slave, write) >= 0, PollWait);
    const int written = indexOver(protocol, *slave, write);
    // The request after the write must have arrived before it can be indexed below.
    QTRY_VERIFY(slave->requestCount() > written + 1);
    QCOMPARE(requestsWithIdZero(*slave, protocol)[written + 1], requestOver(protocol, {1, 0, 0, 0, 24}));
    // The controller's own coil is checked first; the button and lamp below then show that the
    // screen caught up with it.
    QVERIFY(slave->coil(17));
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("jdz(17)")), QStringLiteral("置0"), PollWait);
    QVERIFY(f.lit(QStringLiteral("DI(17)")));
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

// Supplies main(). The moc file has to be included here because a class with Q_OBJECT is declared
// in this source file and not in a header.
QTEST_MAIN(ZarnBTest)
#include "tst_zarnb.moc"
