// The ZarnE model: sixteen thermocouples with their types, two cold-junction
// temperatures, and a poll cycle of its own over each protocol.

#include "ModeEditing.h"

#include "core/Codecs.h"
#include "devices/Models.h"

#include <QGroupBox>

namespace {

// Input registers 0 to 33 as the test controller holds them.
std::uint16_t inputRegister(int address)
{
    // Registers 0 to 15 are temperatures, 16 and 17 the cold junctions, 18 to 33 the
    // thermo-voltages. None of the values is 0, so a label that still shows 0 has certainly not
    // been filled.
    switch (address) {
    case 0: return 0x00FD;   // 253
    case 1: return 0xFFF6;   // -10
    case 16: return 250;     // cold junction 1
    case 17: return 0xFFFF;  // cold junction 2: -1
    case 18: return 0x7FFF;  // 100 mV
    // Neighbouring addresses differ by 37, so a label shifted by one register is noticed. Negative
    // results wrap into the unsigned word: address 2 gives -326, held as 0xFEBA.
    default: return static_cast<std::uint16_t>(37 * address - 400);
    }
}

Bytes inputBlock(int first, int count)
{
    // Sized before the loop, since the bytes are written by index and not appended.
    Bytes data = registerData(count, {});
    for (int k = 0; k < count; ++k) {
        data[2 * k] = std::uint8_t(inputRegister(first + k) >> 8);
        data[2 * k + 1] = std::uint8_t(inputRegister(first + k) & 0xFF);
    }
    return readReply(4, data);
}

// Holding registers 101 to 107: ports 1 to 3, then the four type words.
Bytes portConfigBlock(const std::array<std::uint16_t, 4>& typeWords)
{
    // Place i of the reply is register 101 + i, so typeWords[j] lands in register 104 + j, the
    // address the type editor writes to.
    return readReply(3, registerData(7, {{0, 0xD007}, {1, 0x1006}, {2, 0x900A}, {3, typeWords[0]},
                                         {4, typeWords[1]}, {5, typeWords[2]}, {6, typeWords[3]}}));
}

// Polls on to step 3 and answers it with these type words.
void answerTypeWords(ScreenFixture& f, const std::array<std::uint16_t, 4>& typeWords)
{
    // The poll has to reach the step first, because a reply is decoded by the step in flight.
    // Calling this again on the same fixture gives the screen a newer reading.
    f.pollTo(PortConfigStep);
    f.reply(portConfigBlock(typeWords));
}

// The input register label LBAI(k) shows: temperatures, thermo-voltages, cold junctions.
int inputShownIn(int label)
{
    // The labels put the cold junctions last, while the registers have them in the middle. Label
    // 16 shows register 18, label 31 register 33, label 32 register 16 and label 33 register 17.
    return label < 16 ? label : label < 32 ? label + 2 : label - 16;
}

}  // namespace

// The input values come from inputRegister and reach the screen through inputBlock; inputShownIn
// says which label must show which register. The type words take the path through answerTypeWords,
// which the editor tests call before they open a dialog, since the editor refuses to open until
// its own link has read them.
class ZarnETest : public QObject {
    Q_OBJECT
private slots:
    void captionsWhenOpened_data();
    void captionsWhenOpened();
    void pollCycle_data();
    void pollCycle();
    void measurements_data();
    void measurements();
    void otherProtocolsByteCountIsNotDecoded_data();
    void otherProtocolsByteCountIsNotDecoded();
    void typeLetters_data();
    void typeLetters();
    void typeEditor_data();
    void typeEditor();
    void typeWordIsTakenAtTheCommit();
    void typeWordsOfAnEarlierOpeningDoNotServe();
};

void ZarnETest::captionsWhenOpened_data()
{
    addBothProtocols();
}

void ZarnETest::captionsWhenOpened()
{
    QFETCH(int, protocol);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnE());
    QCOMPARE(f.screen->windowTitle(), QStringLiteral("ZarnEPLC 通讯测试"));
    QCOMPARE(f.text(QStringLiteral("Label1")), QStringLiteral("ZarnE  IP地址:"));
    // Captions 0 to 15 and 16 to 31 follow the numbering of the LBAI labels, so caption and value
    // of a channel share one index.
    for (int k = 0; k < 16; ++k) {
        QCOMPARE(f.text(element(QStringLiteral("Label4"), k)), QStringLiteral("温度%1").arg(k));
        QCOMPARE(f.text(element(QStringLiteral("Label4"), 16 + k)), QStringLiteral("电压%1").arg(k));
        QCOMPARE(f.text(element(QStringLiteral("Label5"), k)), QStringLiteral("0"));
    }
    for (int label = 0; label < 34; ++label)
        QCOMPARE(f.text(element(QStringLiteral("LBAI"), label)), QStringLiteral("0"));
    QCOMPARE(f.text(QStringLiteral("Label7(0)")), QStringLiteral("冷端温度1:"));
    QCOMPARE(f.text(QStringLiteral("Label7(1)")), QStringLiteral("冷端温度2:"));
    // The thermo-voltages are shown as raw counts, and this caption carries the scale: the 32767
    // that measurements expects on LBAI(16) stands for 100 mV.
    QCOMPARE(f.text(QStringLiteral("Label6")), QStringLiteral("(100mV对应32767)"));
    QCOMPARE(f.control<QGroupBox>(QStringLiteral("Frame5"))->title(), QStringLiteral("热电偶温度(0.1度)"));
    QCOMPARE(f.control<QGroupBox>(QStringLiteral("Frame7"))->title(), QStringLiteral("热电势"));
    QCOMPARE(f.control<QGroupBox>(QStringLiteral("Frame8"))->title(), QStringLiteral("冷端温度(0.1度)"));
    QVERIFY(!f.control(QStringLiteral("LbC3ADR")));
    // The index is the four-bit type code found in a register. All sixteen places need a text, as
    // a controller may hold a code with no type behind it.
    const QStringList typeTexts = {"无", "K", "J", "T", "E", "R", "S", "B", "N", "无",
                                   "无", "无", "无", "无", "无", "无"};
    for (int code = 0; code < 16; ++code)
        QCOMPARE(f.state.codeTexts[code], typeTexts[code]);
}

void ZarnETest::pollCycle_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QList<QByteArray>>("cycle");  // then step 1 again; TCP with zeros for the transaction id
    // RTU splits the inputs over two steps: 0x12 = 18 registers from address 0, then 0x10 = 16
    // from address 18. TCP fetches all 0x22 = 34 in its fifth and last step.
    QTest::newRow("rtu: six steps") << int(ScreenFixture::Rtu)
                                    << QList<QByteArray>{"01 03 00 02 00 07 a5 c8", "01 03 00 1a 00 03 24 0c",
                                                         "01 03 00 65 00 07 14 17", "01 03 00 50 00 10 44 17",
                                                         "01 04 00 00 00 12 70 07", "01 04 00 12 00 10 51 c3"};
    QTest::newRow("tcp: five steps") << int(ScreenFixture::Tcp)
                                     << QList<QByteArray>{"00 00 00 00 00 06 01 03 00 02 00 07",
                                                          "00 00 00 00 00 06 01 03 00 1a 00 03",
                                                          "00 00 00 00 00 06 01 03 00 65 00 07",
                                                          "00 00 00 00 00 06 01 03 00 50 00 10",
                                                          "00 00 00 00 00 06 01 04 00 00 00 22"};
}

void ZarnETest::pollCycle()
{
    QFETCH(int, protocol);
    QFETCH(QList<QByteArray>, cycle);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnE());
    f.connectLink();
    // The second round checks the wrap: step 1 must follow step 6 over RTU, but step 5 over TCP.
    for (int round = 0; round < 2; ++round) {
        for (int step = 1; step <= cycle.size(); ++step) {
            f.sendTick();
            QCOMPARE(int(f.state.stepInFlight), step);
            // The row already holds the frame for its own protocol, so the same text is passed for
            // both.
            expectLastRequest(f, cycle[step - 1].constData(), cycle[step - 1].constData());
        }
    }
}

void ZarnETest::measurements_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QList<int>>("replies");  // step, first input register, count, ...
    QTest::newRow("rtu: temperatures, then thermo-voltages") << int(ScreenFixture::Rtu)
                                                             << QList<int>{5, 0, 18, 6, 18, 16};
    QTest::newRow("tcp: all at once") << int(ScreenFixture::Tcp) << QList<int>{5, 0, 34};
}

void ZarnETest::measurements()
{
    QFETCH(int, protocol);
    QFETCH(QList<int>, replies);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnE());
    f.connectLink();
    int inputsRead = 0;
    for (int r = 0; r < replies.size(); r += 3) {
        f.pollTo(replies[r]);
        f.reply(inputBlock(replies[r + 1], replies[r + 2]));
        // This holds only while the replies in a row follow on without a gap: 0 + 18 = 18 inputs
        // after the first RTU reply, 18 + 16 = 34 after the second.
        inputsRead = replies[r + 1] + replies[r + 2];
        // Each label shows its register once a reply carried it, "0" before.
        for (int label = 0; label < 34; ++label) {
            const int input = inputShownIn(label);
            // After the first RTU reply label 32 must already show register 16, while label 16
            // still shows 0 because register 18 comes with step 6. The cast restores the sign, so
            // 0xFFF6 reads -10.
            const QString expected = input < inputsRead
                                         ? QString::number(static_cast<std::int16_t>(inputRegister(input)))
                                         : QStringLiteral("0");
            QCOMPARE(f.text(element(QStringLiteral("LBAI"), label)), expected);
        }
    }
    // Written out by hand, so that an error in inputShownIn or inputRegister cannot cancel itself
    // out in the loop above.
    QCOMPARE(f.text(QStringLiteral("LBAI(0)")), QStringLiteral("253"));
    QCOMPARE(f.text(QStringLiteral("LBAI(1)")), QStringLiteral("-10"));
    QCOMPARE(f.text(QStringLiteral("LBAI(16)")), QStringLiteral("32767"));
    QCOMPARE(f.text(QStringLiteral("LBAI(33)")), QStringLiteral("-1"));
}

void ZarnETest::otherProtocolsByteCountIsNotDecoded_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("registers");
    // The byte counts are valid ones, but for the other protocol: 34 registers make the 68 bytes
    // of TCP's step 5, and 18 registers make the 36 bytes of RTU's.
    QTest::newRow("rtu step 5, byte count 68") << int(ScreenFixture::Rtu) << 5 << 34;
    QTest::newRow("rtu step 6, byte count 68") << int(ScreenFixture::Rtu) << 6 << 34;
    QTest::newRow("tcp step 5, byte count 36") << int(ScreenFixture::Tcp) << 5 << 18;
}

void ZarnETest::otherProtocolsByteCountIsNotDecoded()
{
    QFETCH(int, protocol);
    QFETCH(int, step);
    QFETCH(int, registers);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnE());
    f.connectLink();
    f.pollTo(step);
    // Every register sent is non-zero, so decoding even a part of the reply would change a label.
    f.reply(inputBlock(0, registers));
    for (int label = 0; label < 34; ++label)
        QCOMPARE(f.text(element(QStringLiteral("LBAI"), label)), QStringLiteral("0"));
    // A length that does not fit is passed over quietly; it must not bring up lbyc.
    QVERIFY(!f.shown(QStringLiteral("lbyc")));
}

void ZarnETest::typeLetters_data()
{
    addBothProtocols();
}

void ZarnETest::typeLetters()
{
    QFETCH(int, protocol);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnE());
    f.connectLink();
    // Nibbles count from the low end. 0x1234 gives channels 4 to 7 the codes 4, 3, 2, 1, shown as
    // E, T, J, K, and 0x0A05 gives channel 12 code 5, R, and no type to channels 13 to 15.
    answerTypeWords(f, {0x8888, 0x1234, 0xF09A, 0x0A05});
    // Channel 4j + n is nibble n of register 104 + j; codes 0 and 9 to 15 are none.
    const QStringList letters = {"N", "N", "N", "N", "E", "T", "J", "K", "无", "无", "无", "无", "R", "无", "无", "无"};
    for (int k = 0; k < 16; ++k)
        QCOMPARE(f.text(element(QStringLiteral("Label5"), k)), letters[k]);
    // Kept unsigned, as the controller holds them.
    QCOMPARE(f.state.thermocoupleTypeWords, (std::array<std::int32_t, 4>{34952, 0x1234, 0xF09A, 0x0A05}));
    // The port settings of the same reply; port 3's word is not this screen's.
    QCOMPARE(f.text(QStringLiteral("LBC1bps")), SerialConfigText(0xD007));
    QCOMPARE(f.text(QStringLiteral("LBC2bps")), SerialConfigText(0x1006));
    QCOMPARE(f.state.serialConfigWords, (std::array<std::int32_t, 3>{0xD007, 0x1006, 0}));
}

void ZarnETest::typeEditor_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("typeWord");   // the channel's register as read
    // The option index is the type code less one: K, code 1, is option 0 and N, code 8, is option
    // 7. A code without a type checks no option.
    QTest::addColumn<int>("preselected");  // option index; -1: none
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("written");
    // Each case becomes one RTU and one TCP row. QTest::newRow copies the name, so the temporary
    // array it is built in need only last for the call.
    const auto rows = [](const char* name, int channel, int typeWord, int preselected, int chosen, int written) {
        for (int protocol : {int(ScreenFixture::Rtu), int(ScreenFixture::Tcp)}) {
            QTest::newRow(QByteArray(protocol == ScreenFixture::Rtu ? "rtu " : "tcp ").append(name).constData())
                << protocol << channel << typeWord << preselected << chosen << written;
        }
    };
    // Channel 13 = 3 * 4 + 1 is nibble 1 of register 107. Its code 6 is replaced by 8, and the
    // other three digits, which belong to channels 12, 14 and 15, must come through unchanged.
    rows("channel 13 S to N", 13, 0x1264, 5, 7, 0x1284);
    rows("channel 5 K to T", 5, 0x1111, 0, 2, 0x1131);
    // Channel 15 sits in the top nibble, so code 8 sets the highest bit of the word; the value has
    // to go out as unsigned 0x8000.
    rows("channel 15 none to N", 15, 0x0000, -1, 7, 0x8000);
    // Code 0xA has no option, so none is checked. Committing like that writes code 0 and does not
    // preserve the 0xA: 0x111A becomes 0x1110.
    rows("channel 0 none kept: code 0", 0, 0x111A, -1, -1, 0x1110);
}

void ZarnETest::typeEditor()
{
    QFETCH(int, protocol);
    QFETCH(int, channel);
    QFETCH(int, typeWord);
    QFETCH(int, preselected);
    QFETCH(int, chosen);
    QFETCH(int, written);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnE());
    const DialogsClosedAtEnd closeDialogs;
    f.connectLink();
    // The four words differ, and only the channel's own is replaced by the row's. An editor that
    // took the wrong register would then write a visibly wrong word.
    std::array<std::uint16_t, 4> words{0x2222, 0x3333, 0x4444, 0x5555};
    words[channel / 4] = std::uint16_t(typeWord);
    answerTypeWords(f, words);

    f.doubleClick(element(QStringLiteral("Label5"), channel));
    const TypeDialog dialog;
    QVERIFY(dialog.window);
    // The main window is locked while the dialog is open and must be usable again after the
    // commit.
    QVERIFY(!f.screen->isEnabled());
    QCOMPARE(dialog.frameCaption(), QStringLiteral("第%1路热电偶设置").arg(channel));
    QCOMPARE(dialog.checked(), preselected);
    QCOMPARE(int(f.state.pendingChannel), channel);
    QCOMPARE(f.state.pendingAddress, 104 + channel / 4);
    // One less than the step that reads the type words, so polling resumes with step 3 after the
    // write and fetches the new word straight away.
    QCOMPARE(int(f.state.resumeStepPreset), 2);

    dialog.commit(chosen);
    // Waited for, because the dialog need not be gone the moment commit returns.
    QTRY_VERIFY(!visibleWindow("Formrdoxz"));
    QVERIFY(f.screen->isEnabled());
    expectWriteReadBack(f, std::uint16_t(104 + channel / 4), std::uint16_t(written), PortConfigStep);
}

void ZarnETest::typeWordIsTakenAtTheCommit()
{
    ScreenFixture f(ScreenFixture::Rtu, zarnE());
    const DialogsClosedAtEnd closeDialogs;
    f.connectLink();
    // Channel 14 = 3 * 4 + 2 is nibble 2 of register 107, here code 1.
    answerTypeWords(f, {0, 0, 0, 0x1111});
    f.doubleClick(QStringLiteral("Label5(14)"));
    const TypeDialog dialog;
    QVERIFY(dialog.window);

    // Polling goes on behind the dialog; the write carries the newer reading.
    answerTypeWords(f, {0, 0, 0, 0x2345});
    // Nibble 2 of 0x2345 is 3, so the label behind the dialog has already moved from K to T.
    QCOMPARE(f.text(QStringLiteral("Label5(14)")), QStringLiteral("T"));
    // Option 5 is code 6, placed in nibble 2 of the newer word: 0x2345 becomes 0x2645. Taken from
    // the word at the opening, the write would be 0x1611 and would undo the changes to the three
    // neighbouring channels.
    dialog.commit(5);  // S型
    expectWriteReadBack(f, 107, 0x2645, PortConfigStep);
}

// A new window of the same run writes the other channels as its own link
// read them, never as an earlier opening left them.
void ZarnETest::typeWordsOfAnEarlierOpeningDoNotServe()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnE());
    const DialogsClosedAtEnd closeDialogs;
    f.connectLink();
    answerTypeWords(f, {0x1111, 0x2222, 0x3333, 0x4444});

    enterInSameRun(f, zarnE());
    f.connectLink();
    f.doubleClick(QStringLiteral("Label5(9)"));
    // The words of the first opening were read in this same run, yet the editor must stay shut
    // until the new link has answered step 3.
    QVERIFY(!visibleWindow("Formrdoxz"));
    QCOMPARE(f.platform.recordedMessages.texts, QStringList{NotReadYet});

    // Channel 9 is nibble 1 of register 106. Option 0 writes code 1 there, so this reading gives
    // 0x7717, while the earlier 0x3333 would give 0x3313.
    answerTypeWords(f, {0x5555, 0x6666, 0x7777, 0x8888});
    f.doubleClick(QStringLiteral("Label5(9)"));
    const TypeDialog dialog;
    QVERIFY(dialog.window);
    QCOMPARE(dialog.checked(), 6);  // B型, as this link read it
    dialog.commit(0);
    f.sendTick();
    QCOMPARE(hexOf(f.lastRequest()), hexOf(registerWrite(f, 106, 0x7717)));
    // Still the one message from the refused double click; neither the second opening nor the
    // write may add another.
    QCOMPARE(f.platform.recordedMessages.texts.size(), 1);
}

QTEST_MAIN(ZarnETest)
#include "tst_zarne.moc"
