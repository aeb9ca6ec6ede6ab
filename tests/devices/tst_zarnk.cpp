// The ZarnK model: 16 analog inputs with their mode word 104, 8 analog
// outputs, the mode editor and the output editor.

#include "ModeEditing.h"

#include "devices/Models.h"

// Tests the ZarnK screen on its analog data and its two editors. Step 3 brings the mode word of
// the 16 inputs, step 5 their values and step 6 the eight outputs, after which the cycle starts
// over. The mode editor changes one bit of the word as last read, even if that read came while the
// dialog was open; the output editor writes a typed number to one register. Both are followed
// through to the read-back that comes after the write.
Q_DECLARE_METATYPE(Bytes)

class ZarnKTest : public QObject {
    Q_OBJECT
private slots:
    void captionsWhenOpened();
    void modeWord_data();
    void modeWord();
    void inputAndOutputValues_data();
    void inputAndOutputValues();
    void inputRepliesLeaveTheErrorLabelOverTcp();
    void modeEditorWritesTheWordAsItStandsAtTheCommit_data();
    void modeEditorWritesTheWordAsItStandsAtTheCommit();
    void outputEditorWritesAndReadsBack_data();
    void outputEditorWritesAndReadsBack();
};

void ZarnKTest::captionsWhenOpened()
{
    ScreenFixture f(ScreenFixture::Rtu, zarnK());
    QCOMPARE(f.screen->windowTitle(), QStringLiteral("ZarnKPLC 通讯测试"));
    // On this model the code texts are the two mode names, 电流 for a clear bit and 电压 for a set
    // one.
    QCOMPARE(f.state.codeTexts[0], QStringLiteral("电流"));
    QCOMPARE(f.state.codeTexts[1], QStringLiteral("电压"));
    QCOMPARE(f.timer("Timerjs").interval(), 280);
    for (int k = 0; k < 16; ++k) {
        // Quotient and remainder by 8 make the caption, so index 13 is AI15.
        QCOMPARE(f.text(element(QStringLiteral("Label4"), k)), QStringLiteral("AI%1%2").arg(k / 8).arg(k % 8));
        QCOMPARE(f.text(element(QStringLiteral("Label5"), k)), QStringLiteral("0"));
        QCOMPARE(f.text(element(QStringLiteral("LBAI"), k)), QStringLiteral("0"));
    }
    for (int n = 0; n < 8; ++n) {
        QCOMPARE(f.text(element(QStringLiteral("Label221"), n)), QStringLiteral("AO%1").arg(n));
        QCOMPARE(f.text(element(QStringLiteral("LBAO1"), n)), QStringLiteral("0"));
    }
    QVERIFY(!f.control(QStringLiteral("LbC3ADR")));
    QVERIFY(!f.control(QStringLiteral("jdz(0)")));
}

void ZarnKTest::modeWord_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("word");
    QTest::addColumn<QList<int>>("voltageChannels");
    for (const auto& [name, protocol] : {std::pair{"rtu", ScreenFixture::Rtu}, std::pair{"tcp", ScreenFixture::Tcp}}) {
        // 0x8001 tests both ends of the word, bits 0 and 15. 0x0100 is the lowest bit of the high
        // byte and must land on channel 8, not 0.
        QTest::addRow("%s 8001", name) << int(protocol) << 0x8001 << QList<int>{0, 15};
        QTest::addRow("%s 0100", name) << int(protocol) << 0x0100 << QList<int>{8};
    }
}

void ZarnKTest::modeWord()
{
    QFETCH(int, protocol);
    QFETCH(int, word);
    QFETCH(QList<int>, voltageChannels);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnK());
    // The last two bytes are filler that a mode read must leave alone; the first two are replaced
    // by the word.
    f.state.channelModeBytes = {0, 0, 0x33, 0x44};
    f.connectLink();
    f.pollTo(3);
    // Register 103 changes nothing shown.
    f.reply(readReply(3, registerData(4, {{0, 0xD005}, {1, 0x9008}, {2, 0xFFFF}, {3, std::uint16_t(word)}})));
    for (int k = 0; k < 16; ++k) {
        QCOMPARE(f.text(element(QStringLiteral("Label5"), k)),
                 voltageChannels.contains(k) ? QStringLiteral("电压") : QStringLiteral("电流"));
    }
    QCOMPARE(f.state.channelModeBytes, (std::array<std::uint8_t, 4>{std::uint8_t(word >> 8),
                                                                    std::uint8_t(word & 0xFF), 0x33, 0x44}));
    QCOMPARE(f.text(QStringLiteral("LBC1bps")), QStringLiteral("4800,EVEN,8,1"));
    QCOMPARE(f.text(QStringLiteral("LBC2bps")), QStringLiteral("38400,ODD,8,1"));
    // Word 2 of the reply, register 103, was 0xFFFF, yet the third settings word stays 0.
    QCOMPARE(f.state.serialConfigWords[2], 0);
}

void ZarnKTest::inputAndOutputValues_data()
{
    addBothProtocols();
}

void ZarnKTest::inputAndOutputValues()
{
    QFETCH(int, protocol);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnK());
    f.connectLink();
    f.pollTo(5);
    // The first text is the RTU frame, with its CRC in the last two bytes. The second is the TCP
    // frame, where transaction 0, protocol 0 and length 6 come before the unit. Both read 16 input
    // registers from address 0.
    expectLastRequest(f, "01 04 00 00 00 10 f1 c6", "00 00 00 00 00 06 01 04 00 00 00 10");
    f.reply(readReply(4, registerData(16, {{0, 7}, {15, 0x8000}})));
    QCOMPARE(f.text(QStringLiteral("LBAI(0)")), QStringLiteral("7"));
    QCOMPARE(f.text(QStringLiteral("LBAI(15)")), QStringLiteral("-32768"));

    f.pollTo(6);
    // 0x38 is 56, so the eight outputs are registers 56 to 63.
    expectLastRequest(f, "01 03 00 38 00 08 c5 c1", "00 00 00 00 00 06 01 03 00 38 00 08");
    f.reply(readReply(3, registerData(8, {{0, 1000}, {7, 0xFFFF}})));
    QCOMPARE(f.text(QStringLiteral("LBAO1(0)")), QStringLiteral("1000"));
    QCOMPARE(f.text(QStringLiteral("LBAO1(7)")), QStringLiteral("-1"));

    // Steps 4 and 5 both carry 32 bytes: the function code tells them apart.
    f.pollTo(5);
    // The first word is 9, which would show in LBAI(0) if step 5 took it or in LabelIP(0) if it
    // were decoded as step 4. Neither label may change.
    f.reply(readReply(3, registerData(16, {{0, 9}})));
    QCOMPARE(f.text(QStringLiteral("LBAI(0)")), QStringLiteral("7"));
    QCOMPARE(f.text(QStringLiteral("LabelIP(0)")), QStringLiteral("0"));
    f.pollTo(6);
    f.sendTick();
    // Step 6 is the last of this model, so the tick after it starts again at step 1.
    QCOMPARE(int(f.state.stepInFlight), 1);
}

void ZarnKTest::inputRepliesLeaveTheErrorLabelOverTcp()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnK());
    f.connectLink();
    f.pollTo(5);
    // An exception reply: 0x84 is function 4 with the top bit set, and code 2 means illegal data
    // address. It brings up the error label.
    f.reply({0x84, 0x02});
    QVERIFY(f.shown(QStringLiteral("lbyc")));
    f.pollTo(5);
    f.reply(readReply(4, registerData(16, {})));
    // A good step 5 reply does not hide the label over TCP; the good step 6 reply further down
    // does.
    QVERIFY(f.shown(QStringLiteral("lbyc")));
    f.pollTo(6);
    f.reply(readReply(3, registerData(8, {})));
    QVERIFY(!f.shown(QStringLiteral("lbyc")));
}

void ZarnKTest::modeEditorWritesTheWordAsItStandsAtTheCommit_data()
{
    addBothProtocols();
}

void ZarnKTest::modeEditorWritesTheWordAsItStandsAtTheCommit()
{
    QFETCH(int, protocol);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnK());
    const DialogsClosedAtEnd closeDialogs;
    f.connectLink();
    f.pollTo(3);
    // 0x2001 has bits 0 and 13 set, so channel 13 shows voltage and its editor opens on Optu.
    f.reply(readReply(3, registerData(4, {{3, 0x2001}})));
    QCOMPARE(f.text(QStringLiteral("Label5(13)")), QStringLiteral("电压"));

    f.doubleClick(QStringLiteral("Label5(13)"));
    const ModeDialog dialog;
    // The prompt writes channel 13 as AI1.5, with a dot that the caption AI15 does not have.
    expectModeEditor(f, dialog, {QStringLiteral("AI1.5输入方式设置"), "Optu", 104, 13});

    f.pollTo(3);
    // Bit 1 is new in this word. Clearing bit 13 in 0x2003 leaves 0x0003, while the word from the
    // time of opening would have left 0x0001.
    f.reply(readReply(3, registerData(4, {{3, 0x2003}})));
    dialog.commit("Opti");
    QTRY_VERIFY(!visibleWindow("UIpeizhi"));
    expectWriteReadBack(f, 104, 0x0003, PortConfigStep);
}

void ZarnKTest::outputEditorWritesAndReadsBack_data()
{
    addBothProtocols();
}

void ZarnKTest::outputEditorWritesAndReadsBack()
{
    QFETCH(int, protocol);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnK());
    const DialogsClosedAtEnd closeDialogs;
    f.connectLink();
    f.pollTo(6);
    // Word 3 is output 3, and 0xFFFB is -5 as a signed number, the text the editor has to start
    // with.
    f.reply(readReply(3, registerData(8, {{3, 0xFFFB}})));

    f.doubleClick(QStringLiteral("LBAO1(3)"));
    QWidget* dialog = visibleWindow("formxiugaidg");
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("AO 3输出"));
    auto* value = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
    QCOMPARE(value->text(), QStringLiteral("-5"));
    // Output 3 is register 56 + 3 = 59.
    QCOMPARE(f.state.pendingAddress, 59);
    // One below step 6, which reads the outputs, so that step comes next after the write.
    QCOMPARE(int(f.state.resumeStepPreset), 5);
    // Selecting the old text first makes the typed digits replace -5 instead of joining it.
    value->selectAll();
    QTest::keyClicks(value, QStringLiteral("1200"));
    QTest::keyClick(value, Qt::Key_Return);
    QTRY_VERIFY(!visibleWindow("formxiugaidg"));

    expectWriteReadBack(f, 59, 1200, 6);
}

QTEST_MAIN(ZarnKTest)
#include "tst_zarnk.moc"
