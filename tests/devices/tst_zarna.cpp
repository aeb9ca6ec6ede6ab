// The ZarnA model: 32 input lamps in four groups, the port-1 address caption
// with its full-width colon, and its rule for the error label over RTU.

#include "tests/support/ModelSuite.h"

#include "devices/Models.h"
#include "devices/RowBuilders.h"

namespace {

// Four data bytes, one bit for each of the 32 inputs. Rows that expect a reply to be ignored send
// this first, so that a wrongly decoded one would show.
const Bytes AllInputsOn = readReply(2, {0xFF, 0xFF, 0xFF, 0xFF});

}  // namespace

// Most slots pass ZarnA's rows to the shared checks of the model suite. Those with a body of their
// own cover port words kept unsigned and the error label after a reply that matches no step.
class ZarnATest : public QObject {
    Q_OBJECT
private slots:
    void opening_data() { addOpeningRows(QStringLiteral("寄存器地址错误"), 250); }
    void opening();
    void decoding_data();
    void decoding() { checkDecoding(zarnA()); }
    // Over RTU a good reply hides the label, too.
    void errorLabel_data() { addErrorLabelRows(zarnA(), {}, true); }
    void errorLabel() { checkErrorLabelRule(zarnA()); }
    void portSettingsAreKeptUnsigned_data() { addBothProtocols(); }
    void portSettingsAreKeptUnsigned();
    void unmatchedGoodReplyAfterAnException_data();
    void unmatchedGoodReplyAfterAnException();
    void editors_data();
    void editors() { checkEditor(zarnA()); }
    void liveCycle_data() { addBothProtocols(); }
    void liveCycle();
};

void ZarnATest::opening()
{
    // The 32 captions run on as Label4(0) to Label4(31) across the four frames, and the lamps as
    // DI(0) to DI(31), all dark at opening.
    checkOpening(zarnA(),
                 valuesShown(QStringLiteral("Label4"), 0,
                             pointCaptions("I0.", 8) + pointCaptions("I1.", 8) + pointCaptions("I2.", 8)
                                 + pointCaptions("I3.", 8))
                     + lampsShown(QStringLiteral("DI"), 0, "00000000 00000000 00000000 00000000")
                     + QStringList{"Frame4(0)=I0.X", "Frame4(1)=I1.X", "Frame4(2)=I2.X", "Frame4(3)=I3.X",
                                   // The port-1 address caption ends in a full-width colon.
                                   "Label9=串口1地址：", "Label11=串口1波特率:", "Label13=串口2地址:",
                                   "Label14=串口2波特率:", "LbC3ADR=absent", "jdz(0)=absent",
                                   // The screen opens without "未连接".
                                   "lbl(0)=hidden:未连接"});
}

void ZarnATest::decoding_data()
{
    addDecodingColumns();
    // Stations are signed, so 0xFFFF shows as -1. The reply has three registers, 26 to 28, but the
    // screen has labels for two.
    newDecodingRow("port stations, register 28 not shown", 2, readReply(3, {0xFF, 0xFF, 0, 5, 0, 6}),
                   {"LbC1ADR=-1", "LbC2ADR=5"});
    newDecodingRow("port settings, stored unsigned", 3, readReply(3, {0xD0, 0x06, 0x10, 0x07}),
                   {"LBC1bps=9600,EVEN,8,1", "LBC2bps=19200,NONE,8,1"});
    // The lowest bit of a byte is its first lamp, so the lamp strings read in the opposite order
    // to the hex digits.
    newDecodingRow("I0.0 alone", 5, readReply(2, {0x01, 0, 0, 0}),
                   lampsShown(QStringLiteral("DI"), 0, "10000000 00000000 00000000 00000000"));
    // Bit 7 of byte 3 is lamp 3 * 8 + 7 = 31.
    newDecodingRow("I3.7 alone, the bottom row of I3.X", 5, readReply(2, {0, 0, 0, 0x80}),
                   lampsShown(QStringLiteral("DI"), 0, "00000000 00000000 00000000 00000001"));
    // Lamps lit by the first reply must go dark again: 0x41 leaves only the first and seventh
    // lamps of its group lit.
    newDecodingRow("every reply repaints all 32", 5, {AllInputsOn, readReply(2, {0x80, 0x02, 0x10, 0x41})},
                   lampsShown(QStringLiteral("DI"), 0, "00000001 01000000 00001000 10000010"));
    // A reply is decoded by the step in flight, so a sound input reply during step 4 lights
    // nothing.
    newDecodingRow("inputs while step 4 is in flight", 4, AllInputsOn,
                   lampsShown(QStringLiteral("DI"), 0, "00000000 00000000 00000000 00000000"));
    // The byte count has to be the one the step asked for. The short reply is dropped whole and
    // the lamps keep their last state.
    newDecodingRow("inputs with byte count 3", 5, {AllInputsOn, readReply(2, {0, 0, 0})},
                   lampsShown(QStringLiteral("DI"), 0, "11111111 11111111 11111111 11111111"));
    // The length is right but the function code is 1, not 2. Had it been decoded, its zeros would
    // have put out all the lamps.
    newDecodingRow("coils in place of inputs", 5, {AllInputsOn, readReply(1, {0, 0, 0, 0})},
                   lampsShown(QStringLiteral("DI"), 0, "11111111 11111111 11111111 11111111"));
}

// The settings editors hand these words on; a two-port screen leaves port 3's.
void ZarnATest::portSettingsAreKeptUnsigned()
{
    QFETCH(int, protocol);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnA());
    // Preset so that the comparison below can tell an entry left alone from one overwritten with
    // 0.
    f.state.serialConfigWords[2] = 0x900A;
    f.connectLink();
    f.replyToStep(3, readReply(3, {0xD0, 0x06, 0xFF, 0xFF}));
    // 0xD006 is 53254 and 0xFFFF stays 65535, not -1 as a station would be. The two-register reply
    // fills only the first two entries.
    QCOMPARE(f.state.serialConfigWords, (std::array<std::int32_t, 3>{53254, 65535, 0x900A}));
}

// Over RTU even a good reply that matches no step hides it; over TCP not.
void ZarnATest::unmatchedGoodReplyAfterAnException_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("errorShown");
    QTest::newRow("rtu") << int(ScreenFixture::Rtu) << false;
    QTest::newRow("tcp") << int(ScreenFixture::Tcp) << true;
}

void ZarnATest::unmatchedGoodReplyAfterAnException()
{
    QFETCH(int, protocol);
    QFETCH(bool, errorShown);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnA());
    f.connectLink();
    // An exception reply: function 2 with the high bit set, then exception code 2. It brings up
    // the error label.
    f.replyToStep(5, {0x82, 2});
    QVERIFY(f.shown(QStringLiteral("lbyc")));
    // Well formed, but with three data bytes where step 5 expects four, so it matches no step.
    f.replyToStep(5, readReply(2, {0x01, 0, 0}));
    QCOMPARE(f.shown(QStringLiteral("lbyc")), errorShown);
    // The reply had the bit of I0.0 set; the dark lamp shows that only the label reacted, not the
    // decoding.
    QVERIFY(!f.lit(QStringLiteral("DI(0)")));
}

void ZarnATest::editors_data()
{
    addEditorColumns();
    // Stations 3, 4 and 9 in registers 26 to 28; the editors must open with the value of their own
    // port.
    const Bytes stations = readReply(3, {0, 3, 0, 4, 0, 9});
    // The port-1 prompt ends in a full-width colon, as its caption does.
    newRowOverBothProtocols(QStringLiteral("port 1 address"), stations, QStringLiteral("LbC1ADR"),
                            QStringLiteral("串口1地址："), QStringLiteral("3"), QStringLiteral("5"),
                            Bytes{6, 0, 26, 0, 5}, 2);
    // A negative entry goes out as two's complement: -1 is written to register 27 as FF FF.
    newRowOverBothProtocols(QStringLiteral("port 2 address"), stations, QStringLiteral("LbC2ADR"),
                            QStringLiteral("串口2地址:"), QStringLiteral("4"), QStringLiteral("-1"),
                            Bytes{6, 0, 27, 0xFF, 0xFF}, 2);
    // No reply comes first, so the editor opens with "0". The octets have a register each from 80
    // on, so LabelIP(15) writes register 80 + 15 = 95.
    newRowOverBothProtocols(QStringLiteral("gateway octet 4"), Bytes{}, QStringLiteral("LabelIP(15)"),
                            QStringLiteral("网关地址:4"), QStringLiteral("0"), QStringLiteral("254"),
                            Bytes{6, 0, 95, 0, 254}, 4);
}

void ZarnATest::liveCycle()
{
    // Each read is the function code, then start and quantity with the high byte first: {3, 0,
    // 101, 0, 2} asks for two registers from 101. The lamps checked lie at both ends of the 32
    // inputs, with one on and one off at each.
    checkLiveCycle(zarnA(), {{3, 0, 2, 0, 7}, {3, 0, 26, 0, 3}, {3, 0, 101, 0, 2}, {3, 0, 80, 0, 16}, {2, 0, 0, 0, 32}},
                   {"Labelsj(0)=101", "LbC1ADR=1", "LBC1bps=19200,EVEN,8,1", "LabelIP(0)=192", "DI(0)=on",
                    "DI(1)=off", "DI(30)=on", "DI(31)=off"});
}

QTEST_MAIN(ZarnATest)
#include "tst_zarna.moc"
