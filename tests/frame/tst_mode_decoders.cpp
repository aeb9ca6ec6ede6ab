// The decoders of mode and type words: each bit or nibble of a register as a
// text of a shared table, and the register kept in the shared state as read
// from the reply's station on this link.

#include "frame/ModeDecoders.h"

#include <QTest>

#include <map>

// Feeds single registers to the decoders and checks the captions they set and the words they leave
// in SharedState. Each test builds a OneRegister, calls the decoder that a decode function returns
// with the reply, a CaptionRecorder and a fresh state, then compares the results. The text
// decoders read their tables from that state, so a test fills them before decoding; the keep
// decoders write to the state and set no caption. Tests of kept words call beginLink first, then
// ask wordsRead which register and station a word came from.
Q_DECLARE_METATYPE(TextTable)

namespace {

// Keeps captions in a map instead of on a screen. Setting the same control twice leaves one entry,
// so captions.size() counts distinct controls and shows whether a decoder wrote to more labels
// than asked.
class CaptionRecorder : public ControlSink {
public:
    void setCaption(const QString& control, const QString& text) override { captions[control] = text; }
    QString caption(const QString& control) const override
    {
        // A control never written gives a null QString, which compares equal to an empty one; the
        // size checks in the tests tell the two apart.
        const auto found = captions.find(control);
        return found == captions.end() ? QString() : found->second;
    }
    void setLamp(const QString&, bool) override {}
    bool lampLit(const QString&) const override { return false; }

    std::map<QString, QString> captions;
};

// One register's reply data, read as register `address` from `station`.
struct OneRegister {
    explicit OneRegister(std::uint16_t value, std::uint16_t address = 104, std::uint8_t station = 1)
        : bytes{std::uint8_t(value >> 8), std::uint8_t(value & 0xFF)}, reply(bytes, address, station)
    {
    }
    // Must stay declared before reply: members are initialised in declaration order, and reply is
    // built from these bytes.
    std::array<std::uint8_t, 2> bytes;
    ReplyData reply;
};

}  // namespace

class ModeDecodersTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs the test once for
    // each row.
    void bitsShownAsTableTexts_data();
    void bitsShownAsTableTexts();
    void textsAreTakenWhenDecoded();
    void nibblesShownAsTableTexts_data();
    void nibblesShownAsTableTexts();
    void keptTypeWordIsUnsignedAndNotedAsRead();
    void keptWordIsNotedAsReadFromItsStation_data();
    void keptWordIsNotedAsReadFromItsStation();
};

void ModeDecodersTest::bitsShownAsTableTexts_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<TextTable>("table");
    QTest::addColumn<QString>("voltageBits");  // '1' where the label reads 电压, bit 0 first
    // 0x0A05 has bits 0, 2, 9 and 11 set, so the string has '1' at those positions: it reads in
    // the opposite direction to the written number.
    QTest::newRow("0A05 mode texts") << 0x0A05 << TextTable::ModeTexts << "1010000001010000";
    QTest::newRow("00A5 code texts") << 0x00A5 << TextTable::CodeTexts << "1010010100000000";
    QTest::newRow("8001 mode texts") << 0x8001 << TextTable::ModeTexts << "1000000000000001";
    QTest::newRow("1234 code texts") << 0x1234 << TextTable::CodeTexts << "0010110001001000";
    QTest::newRow("F09A mode texts") << 0xF09A << TextTable::ModeTexts << "0101100100001111";
}

void ModeDecodersTest::bitsShownAsTableTexts()
{
    QFETCH(int, word);
    QFETCH(TextTable, table);
    QFETCH(QString, voltageBits);
    SharedState state;
    // Both tables get the same two texts, so the expected captions are the same for either value
    // of the table column.
    state.codeTexts[0] = state.modeTexts[0] = QStringLiteral("电流");
    state.codeTexts[1] = state.modeTexts[1] = QStringLiteral("电压");
    CaptionRecorder controls;
    const OneRegister data(static_cast<std::uint16_t>(word));

    // The last two arguments are the first control index and the number of bits: bit 0 goes to
    // Label5(16), bit 15 to Label5(31).
    decode::bitTexts(104, table, QStringLiteral("Label5"), 16, 16)(data.reply, controls, state);
    QCOMPARE(controls.captions.size(), std::size_t(16));
    for (int k = 0; k < 16; ++k) {
        const QString expected = voltageBits[k] == QLatin1Char('1') ? QStringLiteral("电压") : QStringLiteral("电流");
        QCOMPARE(controls.caption(element(QStringLiteral("Label5"), 16 + k)), expected);
    }
}

void ModeDecodersTest::textsAreTakenWhenDecoded()
{
    // The labels follow what the open screen put into the table, and only the
    // bits asked for are shown.
    SharedState state;
    state.codeTexts[0] = QStringLiteral("off");
    state.codeTexts[1] = QStringLiteral("on");
    CaptionRecorder controls;
    // The low bits of 0x00A5 are 101, so the three labels read on, off, on; the set bits 5 and 7
    // lie beyond the count and must add no caption.
    const OneRegister data(0x00A5, 112);
    decode::bitTexts(112, TextTable::CodeTexts, QStringLiteral("M"), 0, 3)(data.reply, controls, state);
    QCOMPARE(controls.captions.size(), std::size_t(3));
    QCOMPARE(controls.caption(QStringLiteral("M(0)")), QStringLiteral("on"));
    QCOMPARE(controls.caption(QStringLiteral("M(1)")), QStringLiteral("off"));
    QCOMPARE(controls.caption(QStringLiteral("M(2)")), QStringLiteral("on"));
    // Nothing was put into modeTexts, so its entry reads as empty although codeTexts is filled.
    QCOMPARE(tableText(state, TextTable::ModeTexts, 2), QString());
}

void ModeDecodersTest::nibblesShownAsTableTexts_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("codes");  // the code of each nibble, nibble 0 first
    QTest::newRow("0A05") << 0x0A05 << "50A0";
    QTest::newRow("00A5") << 0x00A5 << "5A00";
    QTest::newRow("8001") << 0x8001 << "1008";
    QTest::newRow("1234") << 0x1234 << "4321";
    QTest::newRow("F09A") << 0xF09A << "A90F";
}

void ModeDecodersTest::nibblesShownAsTableTexts()
{
    QFETCH(int, word);
    QFETCH(QString, codes);
    SharedState state;
    // A different text for each of the 16 codes, so a nibble decoded wrongly cannot match by
    // chance.
    for (int code = 0; code < 16; ++code)
        state.codeTexts[code] = QStringLiteral("code %1").arg(code);
    CaptionRecorder controls;
    const OneRegister data(static_cast<std::uint16_t>(word), 105);

    decode::nibbleTexts(105, TextTable::CodeTexts, QStringLiteral("Label5"), 4, 4)(data.reply, controls, state);
    QCOMPARE(controls.captions.size(), std::size_t(4));
    for (int n = 0; n < 4; ++n) {
        // Each character of codes is one hex digit: for 0xF09A the first is A, so Label5(4) must
        // read "code 10".
        QCOMPARE(controls.caption(element(QStringLiteral("Label5"), 4 + n)),
                 QStringLiteral("code %1").arg(codes.mid(n, 1).toInt(nullptr, 16)));
    }
}

void ModeDecodersTest::keptTypeWordIsUnsignedAndNotedAsRead()
{
    SharedState state;
    state.wordsRead.beginLink();
    CaptionRecorder controls;
    const OneRegister data(0x8888, 106, 7);
    decode::keepThermocoupleTypeWord(106, 2)(data.reply, controls, state);
    // 0x8888 has its top bit set: it must be kept as 34952, not sign-extended to -30584. Index 2
    // is the slot passed to the decoder, and the other slots stay 0.
    QCOMPARE(state.thermocoupleTypeWords, (std::array<std::int32_t, 4>{0, 0, 34952, 0}));
    QVERIFY(controls.captions.empty());
    // The record is per register and station: the same register at station 1, or the register next
    // to it at station 7, does not count as read.
    QVERIFY(state.wordsRead.readFrom(106, 7));
    QVERIFY(!state.wordsRead.readFrom(106, 1));
    QVERIFY(!state.wordsRead.readFrom(105, 7));
}

void ModeDecodersTest::keptWordIsNotedAsReadFromItsStation_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("firstByte");  // where in the kept array the word lands
    // ModeWord travels as an int column because only TextTable is declared as a metatype here; the
    // test casts it back.
    QTest::newRow("channelModeBytes(0)") << int(ModeWord::ChannelModeLow) << 0;
    QTest::newRow("channelModeBytes(2)") << int(ModeWord::ChannelModeHigh) << 2;
    QTest::newRow("aiModeBytes") << int(ModeWord::AiModeBytes) << 0;
    QTest::newRow("aoModeBytes") << int(ModeWord::AoModeBytes) << 0;
    QTest::newRow("modeRegisterCopy(0)") << int(ModeWord::ModeRegisterCopyLow) << 0;
    QTest::newRow("modeRegisterCopy(2)") << int(ModeWord::ModeRegisterCopyHigh) << 2;
}

void ModeDecodersTest::keptWordIsNotedAsReadFromItsStation()
{
    QFETCH(int, word);
    QFETCH(int, firstByte);
    const auto kept = ModeWord(word);
    SharedState state;
    state.wordsRead.beginLink();
    CaptionRecorder controls;
    QVERIFY(!state.wordsRead.readFrom(117, 1));

    const OneRegister data(0xF09A, 117);
    decode::keepModeWord(117, kept)(data.reply, controls, state);
    QCOMPARE(modeWordValue(state, kept), std::uint16_t(0xF09A));
    const auto bytes = modeWordBytes(state, kept);
    QCOMPARE(bytes[0], std::uint8_t(0xF0));
    QCOMPARE(bytes[1], std::uint8_t(0x9A));
    // The array expected to hold the word; the last branch covers both halves of modeRegisterCopy.
    const std::uint8_t* array = kept == ModeWord::ChannelModeLow || kept == ModeWord::ChannelModeHigh
                                    ? state.channelModeBytes.data()
                                    : kept == ModeWord::AiModeBytes   ? state.aiModeBytes.data()
                                      : kept == ModeWord::AoModeBytes ? state.aoModeBytes.data()
                                                                      : state.modeRegisterCopy.data();
    // Compares addresses, not values: modeWordBytes must refer to the state's own array, and a
    // high word must start at its byte 2.
    QCOMPARE(&bytes[0], array + firstByte);
    QVERIFY(controls.captions.empty());
    QVERIFY(state.wordsRead.readFrom(117, 1));

    // Another station's reading takes the bytes over, and the record with them.
    const OneRegister other(0x0001, 117, 2);
    // A register has one record, which follows its latest reading: once station 2's word replaces
    // the bytes, station 1 must no longer count as their source.
    decode::keepModeWord(117, kept)(other.reply, controls, state);
    QCOMPARE(modeWordValue(state, kept), std::uint16_t(0x0001));
    QVERIFY(state.wordsRead.readFrom(117, 2));
    QVERIFY(!state.wordsRead.readFrom(117, 1));
}

// No application object is created; these tests need neither widgets nor an event loop.
QTEST_APPLESS_MAIN(ModeDecodersTest)
#include "tst_mode_decoders.moc"
