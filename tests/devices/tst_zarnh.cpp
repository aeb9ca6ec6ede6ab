// The ZarnH model: inputs, relays, analog inputs with their mode word 112,
// PT100 temperatures, and the mode editor that writes from the word as read.

#include "ModeEditing.h"

#include "devices/Models.h"

// Feeds the ZarnH screen replies for steps 3, 5, 6 and 7 and compares its labels and lamps, then
// follows one mode edit from double click to read-back. The mode word read in step 3 goes straight
// into the first two bytes of channelModeBytes, and the editor builds its write from those bytes
// at the commit, not from a copy made when it opened. A read that arrives while the dialog is open
// therefore counts.
Q_DECLARE_METATYPE(Bytes)

class ZarnHTest : public QObject {
    Q_OBJECT
private slots:
    void captionsWhenOpened();
    void modeWord_data();
    void modeWord();
    void inputsRelaysAndAnalogValues_data();
    void inputsRelaysAndAnalogValues();
    void modeEditorWritesTheWordAsItStandsAtTheCommit_data();
    void modeEditorWritesTheWordAsItStandsAtTheCommit();
};

void ZarnHTest::captionsWhenOpened()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnH());
    QCOMPARE(f.screen->windowTitle(), QStringLiteral("ZarnHPLC 通讯测试"));
    QCOMPARE(f.text(QStringLiteral("Label1")), QStringLiteral("ZarnH  IP地址:"));
    QCOMPARE(f.state.codeTexts[0], QStringLiteral("置1"));
    QCOMPARE(f.state.codeTexts[1], QStringLiteral("置0"));
    QCOMPARE(f.state.modeTexts[0], QStringLiteral("电流"));
    QCOMPARE(f.state.modeTexts[1], QStringLiteral("电压"));
    for (int k = 0; k < 8; ++k) {
        QCOMPARE(f.text(element(QStringLiteral("Label4"), k)), QStringLiteral("I0.%1").arg(k));
        // LbDO holds the four relay captions first, so analog input k is found at 4 + k.
        QCOMPARE(f.text(element(QStringLiteral("LbDO"), 4 + k)), QStringLiteral("AI0%1:").arg(k));
        QCOMPARE(f.text(element(QStringLiteral("Label5"), k)), QStringLiteral("0"));
    }
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(f.text(element(QStringLiteral("LbDO"), k)), QStringLiteral("Q0.%1:").arg(k));
        QCOMPARE(f.text(element(QStringLiteral("Label221"), k)), QStringLiteral("温度%1:").arg(k));
        QCOMPARE(f.text(element(QStringLiteral("jdz"), k)), QString());
    }
    QVERIFY(f.control(QStringLiteral("LbC3ADR")));
    // The relay array ends at index 3.
    QVERIFY(!f.control(QStringLiteral("jdz(4)")));
}

void ZarnHTest::modeWord_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("voltageChannels");
    for (const auto& [name, protocol] : {std::pair{"rtu", ScreenFixture::Rtu}, std::pair{"tcp", ScreenFixture::Tcp}}) {
        // One character for each channel, channel 0 first: 0x00A5 has bits 0, 2, 5 and 7 set.
        QTest::addRow("%s 00A5", name) << int(protocol) << 0x00A5 << "10100101";
        // The high byte carries no channel.
        QTest::addRow("%s FF00", name) << int(protocol) << 0xFF00 << "00000000";
    }
}

void ZarnHTest::modeWord()
{
    QFETCH(int, protocol);
    QFETCH(int, word);
    QFETCH(QString, voltageChannels);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnH());
    // Filler that shows which bytes a read touches: the first two take the mode word, 0x33 and
    // 0x44 must survive.
    f.state.channelModeBytes = {0x11, 0x22, 0x33, 0x44};
    f.connectLink();
    f.pollTo(3);
    // An RTU request is unit, function, address, count and a two byte CRC, 8 bytes in all. Over
    // TCP a 7 byte header precedes the 5 bytes of function, address and count, which makes 12.
    QCOMPARE(f.lastRequest().size(), f.state.isRtu() ? std::size_t(8) : std::size_t(12));
    // Word 11, the last of the 12, is the mode word in register 112, so the block starts at 101.
    // Word 0 holds the settings of the first serial port.
    f.reply(readReply(3, registerData(12, {{0, 0x1007}, {11, std::uint16_t(word)}})));
    for (int k = 0; k < 8; ++k) {
        QCOMPARE(f.text(element(QStringLiteral("Label5"), k)),
                 voltageChannels[k] == QLatin1Char('1') ? QStringLiteral("电压") : QStringLiteral("电流"));
    }
    QCOMPARE(f.state.channelModeBytes, (std::array<std::uint8_t, 4>{std::uint8_t(word >> 8),
                                                                    std::uint8_t(word & 0xFF), 0x33, 0x44}));
    QCOMPARE(f.text(QStringLiteral("LBC1bps")), QStringLiteral("19200,NONE,8,1"));
}

void ZarnHTest::inputsRelaysAndAnalogValues_data()
{
    addBothProtocols();
}

void ZarnHTest::inputsRelaysAndAnalogValues()
{
    QFETCH(int, protocol);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnH());
    f.connectLink();
    f.pollTo(5);
    // 0x81 has bits 0 and 7 set, the two ends of the lamp row.
    f.reply(readReply(2, {0x81}));
    for (int k = 0; k < 8; ++k)
        QCOMPARE(f.lit(element(QStringLiteral("DI"), k)), k == 0 || k == 7);

    f.pollTo(6);
    // The low four bits are 0101, so relays 0 and 2 are on and offer 置0.
    f.reply(readReply(1, {0xF5}));  // bits 4 to 7 have no relay
    const QStringList captions = {"置0", "置1", "置0", "置1"};
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(f.lit(element(QStringLiteral("Shapejdz"), k)), k % 2 == 0);
        QCOMPARE(f.text(element(QStringLiteral("jdz"), k)), captions[k]);
    }

    f.pollTo(7);
    // LBAI 0 to 7 are the analog inputs and 8 to 11 the temperatures. All are signed words shown
    // unscaled, so 0xFF38 reads -200.
    f.reply(readReply(4, registerData(12, {{0, 0x7FFF}, {7, 0x8000}, {8, 0xFF38}, {11, 25}})));
    QCOMPARE(f.text(QStringLiteral("LBAI(0)")), QStringLiteral("32767"));
    QCOMPARE(f.text(QStringLiteral("LBAI(7)")), QStringLiteral("-32768"));
    QCOMPARE(f.text(QStringLiteral("LBAI(8)")), QStringLiteral("-200"));
    QCOMPARE(f.text(QStringLiteral("LBAI(11)")), QStringLiteral("25"));

    // Byte count 24 with function 03 is step 3's, never step 7's.
    f.pollTo(7);
    // The first word is 1, so a wrongly accepted reply would replace the 32767 from the read
    // before.
    f.reply(readReply(3, registerData(12, {{0, 1}})));
    QCOMPARE(f.text(QStringLiteral("LBAI(0)")), QStringLiteral("32767"));
}

void ZarnHTest::modeEditorWritesTheWordAsItStandsAtTheCommit_data()
{
    addBothProtocols();
}

void ZarnHTest::modeEditorWritesTheWordAsItStandsAtTheCommit()
{
    QFETCH(int, protocol);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnH());
    const DialogsClosedAtEnd closeDialogs;
    f.connectLink();
    f.pollTo(3);
    f.reply(readReply(3, registerData(12, {{11, 0x00A5}})));

    f.doubleClick(QStringLiteral("Label5(1)"));
    const ModeDialog dialog;
    // Bit 1 of 0x00A5 is clear, so channel 1 opens on Opti, current.
    expectModeEditor(f, dialog, {QStringLiteral("AI01输入方式设置"), "Opti", 112, 1});

    // Polling goes on behind the dialog; the write starts from the last read.
    f.pollTo(3);
    // The new word differs in both bytes. Setting bit 1 in 0xFF24 gives 0xFF26, the value expected
    // below; the word from the time of opening would have given 0x00A7.
    f.reply(readReply(3, registerData(12, {{11, 0xFF24}})));
    dialog.commit("Optu");
    QTRY_VERIFY(!visibleWindow("UIpeizhi"));
    // The screen must accept input again once the editor has closed.
    QVERIFY(f.screen->isEnabled());

    expectWriteReadBack(f, 112, 0xFF26, PortConfigStep);
}

QTEST_MAIN(ZarnHTest)
#include "tst_zarnh.moc"
