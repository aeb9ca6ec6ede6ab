// The ZarnG model: inputs, relays, analog inputs and outputs, their two mode
// words 104 and 117 kept for the whole run, and the three editors.

#include "ModeEditing.h"

#include "devices/Models.h"

// Checks how the ZarnG screen decodes replies and how its editors turn a choice into a register
// write. Step 3 delivers the two mode words, which stay in aiModeBytes and aoModeBytes; opening a
// mode editor copies the matching word into the first two bytes of channelModeBytes, and the
// commit changes one bit of it and writes the whole word. Values, inputs, relays and analog inputs
// arrive in steps 2, 5, 6 and 7. The kept words live longer than a screen, so after a reopening
// the editors refuse to work until step 3 has been answered again.
Q_DECLARE_METATYPE(Bytes)

class ZarnGTest : public QObject {
    Q_OBJECT
private slots:
    void captionsWhenOpened();
    void modeWords_data();
    void modeWords();
    void inputsRelaysAndValues_data();
    void inputsRelaysAndValues();
    void modeEditorsWriteTheKeptWord_data();
    void modeEditorsWriteTheKeptWord();
    void outputValueEditor();
    void keptWordsWaitForTheNewOpeningsRead();
};

void ZarnGTest::captionsWhenOpened()
{
    ScreenFixture f(ScreenFixture::Rtu, zarnG());
    QCOMPARE(f.screen->windowTitle(), QStringLiteral("ZarnGPLC 通讯测试"));
    QCOMPARE(f.text(QStringLiteral("Label1")), QStringLiteral("ZarnG  IP地址:"));
    QCOMPARE(f.state.codeTexts[0], QStringLiteral("置1"));
    QCOMPARE(f.state.modeTexts[1], QStringLiteral("电压"));
    const QStringList inputs = {"I0.0", "I0.1", "I0.2", "I0.3", "I0.4", "I0.5", "I0.6",
                                "I0.7", "I1.0", "I1.1", "I1.2", "I1.3", "I1.4", "I1.5"};
    for (int i = 0; i < 14; ++i)
        QCOMPARE(f.text(element(QStringLiteral("Label4"), i)), inputs[i]);
    // Eight channels to a group: after AI07 comes AI10, so index 9 is AI11, the name the editor
    // prompt uses too.
    const QStringList analog = {"AI00:", "AI01:", "AI02:", "AI03:", "AI04:", "AI05:",
                                "AI06:", "AI07:", "AI10:", "AI11:", "AI12:", "AI13:"};
    for (int i = 0; i < 12; ++i) {
        // LbDO is shared by three groups: 0 to 5 caption the relays, 6 to 17 the analog inputs and
        // 18 to 21 the analog outputs.
        QCOMPARE(f.text(element(QStringLiteral("LbDO"), 6 + i)), analog[i]);
        QCOMPARE(f.text(element(QStringLiteral("Label5"), i)), QStringLiteral("0"));
    }
    for (int i = 0; i < 6; ++i)
        QCOMPARE(f.text(element(QStringLiteral("LbDO"), i)), QStringLiteral("Q0.%1:").arg(i));
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(f.text(element(QStringLiteral("LbDO"), 18 + i)), QStringLiteral("AO%1:").arg(i));
        // Mode labels start as 0 instead of a mode text, since no mode is known before the first
        // read.
        QCOMPARE(f.text(element(QStringLiteral("LBAOSZ1"), i)), QStringLiteral("0"));
    }
    QVERIFY(f.control(QStringLiteral("LbC3ADR")));
}

void ZarnGTest::modeWords_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("inputWord");
    QTest::addColumn<int>("outputWord");
    QTest::addColumn<QList<int>>("voltageInputs");
    QTest::addColumn<QList<int>>("voltageOutputs");
    for (const auto& [name, protocol] : {std::pair{"rtu", ScreenFixture::Rtu}, std::pair{"tcp", ScreenFixture::Tcp}}) {
        // 0x0A05 has bits 0, 2, 9 and 11 set, one bit for each input in voltage mode. 0x0011 has
        // bits 0 and 4, but there are four outputs, so bit 4 shows nowhere.
        QTest::addRow("%s 0A05 0011", name) << int(protocol) << 0x0A05 << 0x0011 << QList<int>{0, 2, 9, 11}
                                           << QList<int>{0};
        // All set bits of 0xF000 lie above input 11, so no input shows voltage. In 0xF09A the low
        // four bits are 1010, which gives outputs 1 and 3; the other set bits have no label.
        QTest::addRow("%s F000 F09A", name) << int(protocol) << 0xF000 << 0xF09A << QList<int>{}
                                           << QList<int>{1, 3};
    }
}

void ZarnGTest::modeWords()
{
    QFETCH(int, protocol);
    QFETCH(int, inputWord);
    QFETCH(int, outputWord);
    QFETCH(QList<int>, voltageInputs);
    QFETCH(QList<int>, voltageOutputs);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnG());
    f.connectLink();
    f.pollTo(3);
    // Word 3 of the 17 is register 104 and word 16 is register 117, which puts the start of the
    // block at 101.
    f.reply(readReply(3, registerData(17, {{3, std::uint16_t(inputWord)}, {16, std::uint16_t(outputWord)}})));
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(f.text(element(QStringLiteral("Label5"), i)),
                 voltageInputs.contains(i) ? QStringLiteral("电压") : QStringLiteral("电流"));
    }
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(f.text(element(QStringLiteral("LBAOSZ1"), i)),
                 voltageOutputs.contains(i) ? QStringLiteral("电压") : QStringLiteral("电流"));
    }
    // The words are kept high byte first, so 0x0A05 becomes 0x0A, 0x05.
    QCOMPARE(f.state.aiModeBytes, (std::array<std::uint8_t, 2>{std::uint8_t(inputWord >> 8),
                                                               std::uint8_t(inputWord & 0xFF)}));
    QCOMPARE(f.state.aoModeBytes, (std::array<std::uint8_t, 2>{std::uint8_t(outputWord >> 8),
                                                               std::uint8_t(outputWord & 0xFF)}));
    // Reading alone leaves the editors' working copy untouched; it is filled when a mode editor
    // opens.
    QCOMPARE(f.state.channelModeBytes, (std::array<std::uint8_t, 4>{}));
}

void ZarnGTest::inputsRelaysAndValues_data()
{
    addBothProtocols();
}

void ZarnGTest::inputsRelaysAndValues()
{
    QFETCH(int, protocol);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnG());
    f.connectLink();
    f.pollTo(2);
    // The outputs are the last four of 20 words and are signed: 0xFFFF shows -1 and 0xFFFB shows
    // -5.
    f.reply(readReply(3, registerData(20, {{16, 0x7FFF}, {17, 0xFFFF}, {18, 0x8000}, {19, 0xFFFB}})));
    const QStringList outputs = {"32767", "-1", "-32768", "-5"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.text(element(QStringLiteral("LBAO1"), i)), outputs[i]);

    f.pollTo(5);
    f.reply(readReply(2, {0x00, 0xC0}));  // bits 6 and 7 of the second byte have no lamp
    for (int i = 0; i < 14; ++i)
        QVERIFY(!f.lit(element(QStringLiteral("DI"), i)));
    // The second reply needs step 5 in flight again. It lights all 14 lamps, so the dark lamps
    // before it are not the only evidence on decoding.
    f.pollTo(5);
    f.reply(readReply(2, {0xFF, 0xFF}));
    for (int i = 0; i < 14; ++i)
        QVERIFY(f.lit(element(QStringLiteral("DI"), i)));

    f.pollTo(6);
    // 0x21 has bits 0 and 5 set, the first and the last of the six relays.
    f.reply(readReply(1, {0x21}));
    for (int i = 0; i < 6; ++i) {
        const bool on = i == 0 || i == 5;
        QCOMPARE(f.lit(element(QStringLiteral("Shapejdz"), i)), on);
        QCOMPARE(f.text(element(QStringLiteral("jdz"), i)), on ? QStringLiteral("置0") : QStringLiteral("置1"));
    }

    f.pollTo(7);
    // Word 11 is the last channel; 0xFF38 is 65336, and less 65536 that is -200.
    f.reply(readReply(4, registerData(12, {{0, 12}, {11, 0xFF38}})));
    QCOMPARE(f.text(QStringLiteral("LBAI(0)")), QStringLiteral("12"));
    QCOMPARE(f.text(QStringLiteral("LBAI(11)")), QStringLiteral("-200"));
}

void ZarnGTest::modeEditorsWriteTheKeptWord_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("preselected");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("written");
    // Each row starts from 0xF000 for the inputs and 0x0011 for the outputs. Input 0 to voltage
    // sets bit 0 and gives 0xF001; output 2 to voltage sets bit 2 and gives 0x0015; output 0 to
    // current clears bit 0 and gives 0x0010. Input 9 is on current already, and the unchanged word
    // is still written.
    for (const auto& [name, protocol] : {std::pair{"rtu", ScreenFixture::Rtu}, std::pair{"tcp", ScreenFixture::Tcp}}) {
        // Bits without a label go back as read.
        QTest::addRow("%s input 0 to voltage", name) << int(protocol) << "Label5(0)" << "AI00输入方式设置"
                                                     << "Opti" << "Optu" << 104 << 0 << 0xF001;
        QTest::addRow("%s input 9 to current", name) << int(protocol) << "Label5(9)" << "AI11输入方式设置"
                                                     << "Opti" << "Opti" << 104 << 9 << 0xF000;
        QTest::addRow("%s output 2 to voltage", name) << int(protocol) << "LBAOSZ1(2)" << "AO2输出方式设置"
                                                      << "Opti" << "Optu" << 117 << 2 << 0x0015;
        QTest::addRow("%s output 0 to current", name) << int(protocol) << "LBAOSZ1(0)" << "AO0输出方式设置"
                                                      << "Optu" << "Opti" << 117 << 0 << 0x0010;
    }
}

void ZarnGTest::modeEditorsWriteTheKeptWord()
{
    QFETCH(int, protocol);
    QFETCH(QString, label);
    QFETCH(QString, prompt);
    QFETCH(QString, preselected);
    QFETCH(QString, chosen);
    QFETCH(int, address);
    QFETCH(int, channel);
    QFETCH(int, written);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnG());
    // Declared after the fixture and so destroyed before it, also when a failed check returns
    // early from the test.
    const DialogsClosedAtEnd closeDialogs;
    // Recognisable filler: the check after opening can tell the two bytes that were replaced from
    // the two that were left alone.
    f.state.channelModeBytes = {0x55, 0x55, 0x66, 0x66};
    f.connectLink();
    f.pollTo(3);
    f.reply(readReply(3, registerData(17, {{3, 0xF000}, {16, 0x0011}})));

    f.doubleClick(label);
    const ModeDialog dialog;
    // The byte array behind constData() is a temporary that lives until this call ends, so the
    // pointer must not be used after it.
    expectModeEditor(f, dialog, {prompt, preselected.toLatin1().constData(), address, channel});
    // The kept word, copied when the editor opened; bytes 2 and 3 stay.
    const std::uint16_t kept = address == 104 ? 0xF000 : 0x0011;
    QCOMPARE(f.state.channelModeBytes,
             (std::array<std::uint8_t, 4>{std::uint8_t(kept >> 8), std::uint8_t(kept & 0xFF), 0x66, 0x66}));

    dialog.commit(chosen.toLatin1());
    // Closing may need the event loop, so the check is repeated until it holds or times out.
    QTRY_VERIFY(!visibleWindow("UIpeizhi"));
    expectWriteReadBack(f, std::uint16_t(address), std::uint16_t(written), PortConfigStep);
}

void ZarnGTest::outputValueEditor()
{
    ScreenFixture f(ScreenFixture::Rtu, zarnG());
    const DialogsClosedAtEnd closeDialogs;
    f.connectLink();
    f.pollTo(2);
    f.reply(readReply(3, registerData(20, {{19, 0xFFFB}})));
    f.doubleClick(QStringLiteral("LBAO1(3)"));
    QWidget* dialog = visibleWindow("formxiugaidg");
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("AO3输出"));
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), QStringLiteral("-5"));
    // Output 3 is word 19 of the block, register 45, so the four outputs occupy registers 42 to
    // 45.
    QCOMPARE(f.state.pendingAddress, 45);
    // The preset is one below step 2, the step that reads the outputs, so the next advance reads
    // them back.
    QCOMPARE(int(f.state.resumeStepPreset), 1);
    // Return without an edit writes the shown value again: -5 must turn back into 0xFFFB.
    QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("Text1")), Qt::Key_Return);
    expectWriteReadBack(f, 45, 0xFFFB, PortAddressStep);
}

// The kept words outlive the screen, but a new opening's editors wait for a
// read on its own link and then copy that.
void ZarnGTest::keptWordsWaitForTheNewOpeningsRead()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnG());
    const DialogsClosedAtEnd closeDialogs;
    f.connectLink();
    f.pollTo(3);
    f.reply(readReply(3, registerData(17, {{3, 0xF000}, {16, 0x0011}})));

    // Opens the model anew within the same run. The labels are back at 0 although the words from
    // the earlier opening still exist.
    enterInSameRun(f, zarnG());
    QCOMPARE(f.text(QStringLiteral("Label5(0)")), QStringLiteral("0"));
    QCOMPARE(f.text(QStringLiteral("LBAOSZ1(0)")), QStringLiteral("0"));
    f.connectLink();
    // One label for each of the two words: neither editor may open on a word read over the earlier
    // link, and each attempt leaves one message.
    for (const QString label : {"Label5(0)", "LBAOSZ1(2)"}) {
        f.doubleClick(label);
        QVERIFY(!openWriteDialog());
    }
    QCOMPARE(f.platform.recordedMessages.texts, QStringList(2, NotReadYet));

    f.pollTo(3);
    // Both words differ from the earlier ones, so the writes below show their source: 0x0F00 with
    // bit 0 set is 0x0F01, while the old word would have given 0xF001.
    f.reply(readReply(3, registerData(17, {{3, 0x0F00}, {16, 0x0101}})));
    f.doubleClick(QStringLiteral("Label5(0)"));
    const ModeDialog inputDialog;
    expectModeEditor(f, inputDialog, {QStringLiteral("AI00输入方式设置"), "Opti", 104, 0});
    inputDialog.commit("Optu");
    expectWriteReadBack(f, 104, 0x0F01, PortConfigStep);

    f.doubleClick(QStringLiteral("LBAOSZ1(2)"));
    const ModeDialog outputDialog;
    expectModeEditor(f, outputDialog, {QStringLiteral("AO2输出方式设置"), "Opti", 117, 2});
    // Bit 2 set in 0x0101 gives 0x0105; from the old 0x0011 it would have been 0x0015.
    outputDialog.commit("Optu");
    expectWriteReadBack(f, 117, 0x0105, PortConfigStep);
}

QTEST_MAIN(ZarnGTest)
#include "tst_zarng.moc"
