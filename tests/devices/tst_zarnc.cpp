// The ZarnC model: 32 analog inputs with their mode registers 104 and 105,
// which the screen keeps for the whole run, and the mode editor that hands
// that copy to the dialog when it opens.

#include "ModeEditing.h"

#include "devices/Models.h"

#include <QGroupBox>

Q_DECLARE_METATYPE(Bytes)

class ZarnCTest : public QObject {
    Q_OBJECT
private slots:
    void captionsWhenOpened_data();
    void captionsWhenOpened();
    void modeWords_data();
    void modeWords();
    void analogInputs_data();
    void analogInputs();
    void modeEditorWritesFromTheCopyTakenWhenItOpened_data();
    void modeEditorWritesFromTheCopyTakenWhenItOpened();
    void modeEditorOfTheFirstRegister();
    void keptWordsWaitForTheNewOpeningsRead();
    void frameFromAnotherStationStopsTheTimeoutOnly();
};

void ZarnCTest::captionsWhenOpened_data()
{
    QTest::addColumn<int>("protocol");
    // The interval expected of Timerjs, the one value checked at the opening that differs between
    // the protocols.
    QTest::addColumn<int>("receiveInterval");
    QTest::newRow("rtu") << int(ScreenFixture::Rtu) << 290;
    QTest::newRow("tcp") << int(ScreenFixture::Tcp) << 90;
}

void ZarnCTest::captionsWhenOpened()
{
    QFETCH(int, protocol);
    QFETCH(int, receiveInterval);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnC());
    QCOMPARE(f.screen->windowTitle(), QStringLiteral("ZarnCPLC 通讯测试"));
    QCOMPARE(f.timer("Timerjs").interval(), receiveInterval);
    // modeWords expects the same pair in the labels: a clear mode bit reads 电流, a set one 电压.
    QCOMPARE(f.state.codeTexts[0], QStringLiteral("电流"));
    QCOMPARE(f.state.codeTexts[1], QStringLiteral("电压"));
    for (int k = 0; k < 32; ++k) {
        // The caption counts in groups of eight, so channel 13 is AI15 and channel 20 is AI24, the
        // names the editor tests look for.
        QCOMPARE(f.text(element(QStringLiteral("Label4"), k)), QStringLiteral("AI%1%2").arg(k / 8).arg(k % 8));
        // Until the mode registers have been read the label holds a plain 0, which is neither of
        // the two mode texts.
        QCOMPARE(f.text(element(QStringLiteral("Label5"), k)), QStringLiteral("0"));
    }
    for (int b = 0; b < 4; ++b)
        QCOMPARE(f.control<QGroupBox>(QStringLiteral("Frame%1").arg(4 + b))->title(), QStringLiteral("AI%1X").arg(b));
    QVERIFY(!f.control(QStringLiteral("LbC3ADR")));
}

void ZarnCTest::modeWords_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("register104");
    QTest::addColumn<int>("register105");
    // Bit n of register 104 belongs to channel n, bit n of register 105 to channel 16 + n. 0x0005
    // therefore gives channels 0 and 2, and 0x8000 gives channel 31.
    QTest::addColumn<QList<int>>("voltageChannels");
    for (const auto& [name, protocol] : {std::pair{"rtu", ScreenFixture::Rtu}, std::pair{"tcp", ScreenFixture::Tcp}}) {
        QTest::addRow("%s 0005 8000", name) << int(protocol) << 0x0005 << 0x8000 << QList<int>{0, 2, 31};
        // Bit 8 is the lowest bit of the high byte, so swapped bytes would mark channel 0 instead
        // of channel 8.
        QTest::addRow("%s 0100 0000", name) << int(protocol) << 0x0100 << 0 << QList<int>{8};
    }
}

void ZarnCTest::modeWords()
{
    QFETCH(int, protocol);
    QFETCH(int, register104);
    QFETCH(int, register105);
    QFETCH(QList<int>, voltageChannels);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnC());
    // Recognisable values, so that the check further down can tell whether a read touched these
    // bytes.
    f.state.channelModeBytes = {0x11, 0x22, 0x33, 0x44};
    f.connectLink();
    f.pollTo(3);
    // 0x65 is register 101 and five are read, so places 3 and 4 of the reply are registers 104 and
    // 105.
    expectLastRequest(f, "01 03 00 65 00 05 95 d6", "00 00 00 00 00 06 01 03 00 65 00 05");
    f.reply(readReply(3, registerData(5, {{2, 0x1234}, {3, std::uint16_t(register104)},
                                          {4, std::uint16_t(register105)}})));
    for (int k = 0; k < 32; ++k) {
        QCOMPARE(f.text(element(QStringLiteral("Label5"), k)),
                 voltageChannels.contains(k) ? QStringLiteral("电压") : QStringLiteral("电流"));
    }
    // The copy holds each register high byte first: 0x0005 and 0x8000 become {0x00, 0x05, 0x80,
    // 0x00}.
    QCOMPARE(f.state.modeRegisterCopy,
             (std::array<std::uint8_t, 4>{std::uint8_t(register104 >> 8), std::uint8_t(register104 & 0xFF),
                                          std::uint8_t(register105 >> 8), std::uint8_t(register105 & 0xFF)}));
    // Only the editor hands the copy on.
    QCOMPARE(f.state.channelModeBytes, (std::array<std::uint8_t, 4>{0x11, 0x22, 0x33, 0x44}));

    // A step-3 reply of another length changes nothing.
    f.pollTo(3);
    // Four registers instead of five. Had the reply been decoded, 0xFFFF would have turned byte 1
    // of the copy into 0xFF.
    f.reply(readReply(3, registerData(4, {{3, 0xFFFF}})));
    QCOMPARE(f.state.modeRegisterCopy[1], std::uint8_t(register104 & 0xFF));
}

void ZarnCTest::analogInputs_data()
{
    addBothProtocols();
}

void ZarnCTest::analogInputs()
{
    QFETCH(int, protocol);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnC());
    f.connectLink();
    f.pollTo(5);
    expectLastRequest(f, "01 04 00 00 00 20 f1 d2", "00 00 00 00 00 06 01 04 00 00 00 20");
    // The readings are signed 16-bit words: 0x7FFF is the largest value, 0x8000 the smallest and
    // 0xFFFF is -1. Places 0 and 31 also cover both ends of the block.
    f.reply(readReply(4, registerData(32, {{0, 0x7FFF}, {16, 0x8000}, {31, 0xFFFF}})));
    QCOMPARE(f.text(QStringLiteral("LBAI(0)")), QStringLiteral("32767"));
    QCOMPARE(f.text(QStringLiteral("LBAI(16)")), QStringLiteral("-32768"));
    QCOMPARE(f.text(QStringLiteral("LBAI(31)")), QStringLiteral("-1"));
    // Step 5 ends the round, so the next tick must send step 1 again.
    f.sendTick();
    QCOMPARE(int(f.state.stepInFlight), 1);
}

void ZarnCTest::modeEditorWritesFromTheCopyTakenWhenItOpened_data()
{
    addBothProtocols();
}

void ZarnCTest::modeEditorWritesFromTheCopyTakenWhenItOpened()
{
    QFETCH(int, protocol);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnC());
    // Declared after the fixture and so destroyed before it, even when a failed check leaves the
    // slot early; the screen still exists at that moment.
    const DialogsClosedAtEnd closeDialogs;
    f.connectLink();
    f.pollTo(3);
    f.reply(readReply(3, registerData(5, {{3, 0x0102}, {4, 0x8001}})));

    // Channel 20 is bit 20 - 16 = 4 of register 105. In 0x8001 that bit is clear, so the editor
    // must open on Opti, the choice for current.
    f.doubleClick(QStringLiteral("Label5(20)"));
    const ModeDialog dialog;
    expectModeEditor(f, dialog, {QStringLiteral("AI24输入方式设置"), "Opti", 105, 20});
    // Opening the editor is what moves the copy into channelModeBytes, and the write is built from
    // there.
    QCOMPARE(f.state.channelModeBytes, (std::array<std::uint8_t, 4>{0x01, 0x02, 0x80, 0x01}));

    // A read while the dialog is open refreshes the copy, not the dialog's bytes.
    f.pollTo(3);
    // Register 105 now reads 0, so channel 31 falls back to 电流 on the screen while the dialog
    // still holds 0x8001.
    f.reply(readReply(3, registerData(5, {{3, 0x0102}, {4, 0x0000}})));
    QCOMPARE(f.text(QStringLiteral("Label5(31)")), QStringLiteral("电流"));
    // Optu sets bit 4 in the bytes taken at the opening: 0x8001 becomes 0x8011. Built on the newer
    // reading, the write would have been 0x0010.
    dialog.commit("Optu");
    QTRY_VERIFY(!visibleWindow("UIpeizhi"));
    expectWriteReadBack(f, 105, 0x8011, PortConfigStep);
}

void ZarnCTest::modeEditorOfTheFirstRegister()
{
    ScreenFixture f(ScreenFixture::Rtu, zarnC());
    const DialogsClosedAtEnd closeDialogs;
    f.connectLink();
    f.pollTo(3);
    // Bit 13 of 0xFFFF is set, so the editor opens on Optu, and choosing Opti clears just that
    // bit: 0xDFFF. The differing word in register 105 would show up if the wrong register were
    // used.
    f.reply(readReply(3, registerData(5, {{3, 0xFFFF}, {4, 0x1234}})));
    f.doubleClick(QStringLiteral("Label5(13)"));
    const ModeDialog dialog;
    expectModeEditor(f, dialog, {QStringLiteral("AI15输入方式设置"), "Optu", 104, 13});
    dialog.commit("Opti");
    expectWriteReadBack(f, 104, 0xDFFF, PortConfigStep);
}

// The copy outlives the screen, but a new opening's editor waits for a read
// on its own link and then copies that.
void ZarnCTest::keptWordsWaitForTheNewOpeningsRead()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnC());
    const DialogsClosedAtEnd closeDialogs;
    f.connectLink();
    f.pollTo(3);
    f.reply(readReply(3, registerData(5, {{3, 0x00F0}, {4, 0x0F00}})));

    enterInSameRun(f, zarnC());
    // Bit 4 of the kept 0x00F0 is set, so a label painted from the old copy would read 电压. The 0
    // shows that the new screen did not use it.
    QCOMPARE(f.text(QStringLiteral("Label5(4)")), QStringLiteral("0"));
    f.connectLink();
    f.doubleClick(QStringLiteral("Label5(16)"));
    // The double click is refused with a message although the kept words are there, because this
    // link has not answered step 3 yet.
    QVERIFY(!openWriteDialog());
    QCOMPARE(f.platform.recordedMessages.texts, QStringList{NotReadYet});

    f.pollTo(3);
    // Register 105 differs from the earlier 0x0F00 on purpose of the check: setting bit 0 for
    // channel 16 gives 0x0F0F from this read, but would give 0x0F01 from the old one.
    f.reply(readReply(3, registerData(5, {{3, 0x00F0}, {4, 0x0F0E}})));
    f.doubleClick(QStringLiteral("Label5(16)"));
    const ModeDialog dialog;
    expectModeEditor(f, dialog, {QStringLiteral("AI20输入方式设置"), "Opti", 105, 16});
    dialog.commit("Optu");
    expectWriteReadBack(f, 105, 0x0F0F, PortConfigStep);
}

void ZarnCTest::frameFromAnotherStationStopsTheTimeoutOnly()
{
    ScreenFixture f(ScreenFixture::Rtu, zarnC());
    f.connectLink();
    f.pollTo(5);
    QVERIFY(f.timer("Timercs").isRunning());
    // Firing the timer plays the time-out, which brings up lbcs; the foreign frame below must
    // leave that label showing.
    f.timer("Timercs").fire();
    QVERIFY(f.shown(QStringLiteral("lbcs")));

    // The frame comes from station 2. It is enough to stop the timer, but its value 5 must not
    // reach LBAI(0).
    f.reply(readReply(4, registerData(32, {{0, 5}})), 2);
    QVERIFY(!f.timer("Timercs").isRunning());
    QVERIFY(f.shown(QStringLiteral("lbcs")));
    QCOMPARE(f.text(QStringLiteral("LBAI(0)")), QStringLiteral("0"));

    // Too short for a reply: the time-out runs on.
    f.pollTo(5);
    f.replyRaw({1, 4, 0});
    QVERIFY(f.timer("Timercs").isRunning());
}

QTEST_MAIN(ZarnCTest)
#include "tst_zarnc.moc"
