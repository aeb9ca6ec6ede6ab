// The ZarnL model: 14 inputs, 12 relays, 4 analog inputs, 2 analog outputs,
// the rows of port 3 read but hidden.

#include "tests/support/ModelSuite.h"

#include "devices/Models.h"
#include "devices/RowBuilders.h"

namespace {

// AO values FF FF and 80 00 with these ranges, and port 3's station.
Bytes portBlock(std::uint16_t range0, std::uint16_t range1)
{
    // Each pair is a register number and the word it holds. Registers 42 and 43 carry the two
    // output values, 44 and 45 their ranges. Read as signed 16-bit numbers, 0xFFFF gives -1 and
    // 0x8000 gives -32768, which is what the decoding and editor rows expect.
    return portAddressBlock({{28, 3}, {42, 0xFFFF}, {43, 0x8000}, {44, range0}, {45, range1}});
}

}  // namespace

// Qt Test runs the private slots as tests and calls a slot's _data partner first, then the slot
// once for each row added there. Apart from the layout test, the bodies hand zarnL() to a shared
// check, so what is particular to this model is the expected values.
class ZarnLTest : public QObject {
    Q_OBJECT
private slots:
    void opening_data() { addOpeningRows(QStringLiteral("寄存器地址错误 ")); }
    void opening();
    void analogOutputsStandUnderTheSecondRelayGroup();
    void decoding_data();
    void decoding() { checkDecoding(zarnL()); }
    void editors_data();
    void editors() { checkEditor(zarnL()); }
    void errorLabel_data() { addErrorLabelRows(zarnL(), {6}); }
    void errorLabel() { checkErrorLabelRule(zarnL()); }
    void lastRelayWritesItsCoil_data() { addBothProtocols(); }
    // Relays count from 0, so 11 is the last of the 12, the one captioned Q1.3.
    void lastRelayWritesItsCoil() { checkRelayWrite(zarnL(), 11); }
    void liveCycle_data() { addBothProtocols(); }
    void liveCycle();
};

void ZarnLTest::opening()
{
    // Entries read "name=text". The number passed to valuesShown is the first index, so Label4
    // captions inputs at 0 to 13 and analog inputs again from 20. A "hidden:" prefix marks a
    // control that exists and holds a text but is not visible, as with the port 3 labels. The
    // texts are literal, down to AI03 having no colon.
    checkOpening(zarnL(), valuesShown(QStringLiteral("Label4"), 0, pointCaptions("I0.", 8) + pointCaptions("I1.", 6)) +
                              valuesShown(QStringLiteral("LbDO"), 0, pointCaptions("Q0.", 8, ":")) +
                              valuesShown(QStringLiteral("LbDO"), 8, {"Q1.0", "Q1.1", "Q1.2", "Q1.3"}) +
                              valuesShown(QStringLiteral("Label4"), 20, {"AI00:", "AI01:", "AI02:", "AI03"}) +
                              valuesShown(QStringLiteral("LBAI"), 0, {"0", "0", "0", "0"}) +
                              QStringList{"Frame4=I0.X",
                                          "Frame9=I1.X",
                                          "Frame5=Q0.X",
                                          "Frame10=Q1.X",
                                          "Frame7=AO",
                                          "Frame6=AI0X",
                                          "Label221=AO0:",
                                          "Label222=AO1:",
                                          "LBAO1=0",
                                          "LBAO2=0",
                                          "LBAOSZ1=0",
                                          "LBAOSZ2=0",
                                          "jdz(0)=",
                                          "Label11=串口1地址:",
                                          "Label12=串口1波特率",
                                          "Label13=串口2地址:",
                                          "Label14=串口2波特率",
                                          "Label10=hidden:串口3地址:",
                                          "LbC3ADR=hidden:0",
                                          "Label9=hidden:串口3波特率",
                                          "LBC3bps=hidden:0",
                                          "lbl(0)=未连接"});
}

void ZarnLTest::analogOutputsStandUnderTheSecondRelayGroup()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnL());
    // Frame7 shares its left edge with Frame10 and starts below it, so the analog outputs take no
    // column of their own. That is why Frame7 is missing from the left-to-right list below.
    QCOMPARE(placeOf(f, QStringLiteral("Frame7")).left(), placeOf(f, QStringLiteral("Frame10")).left());
    QVERIFY(placeOf(f, QStringLiteral("Frame7")).top() > placeOf(f, QStringLiteral("Frame10")).bottom());
    const char* leftToRight[] = {"Frame4", "Frame9", "Frame5", "Frame10", "Frame6"};
    // Each frame is compared with the one before it, so the loop starts at 1. The bound 5 is the
    // length of the list and has to change with it. A failure prints the name of the frame that
    // stands too far left.
    for (int k = 1; k < 5; ++k) {
        QVERIFY2(placeOf(f, QString::fromLatin1(leftToRight[k])).left() >
                     placeOf(f, QString::fromLatin1(leftToRight[k - 1])).right(),
                 leftToRight[k]);
    }
}

void ZarnLTest::decoding_data()
{
    // Qt Test needs the columns declared before the first row is added.
    addDecodingColumns();
    // The number after the row name is the poll step the reply answers; it matches the request's
    // place in liveCycle, counting from one. Step 2 reads 20 registers from 26, that is 26 to 45,
    // so it covers both outputs and their ranges. Range 1 shows 电压 and range 0 shows 电流.
    newDecodingRow("analog outputs and ranges; port 3 decoded though hidden", 2, portBlock(1, 0),
                   {"LBAO1=-1", "LBAO2=-32768", "LBAOSZ1=电压", "LBAOSZ2=电流", "LbC3ADR=hidden:3"});
    // Two replies arrive in turn. The first sets the labels from ranges 1 and 0; the second
    // carries 2 for both, which matches neither text, so the earlier ones must remain.
    newDecodingRow("a range of 2 leaves the label", 2, {portBlock(1, 0), portBlock(2, 2)},
                   {"LBAOSZ1=电压", "LBAOSZ2=电流"});
    newDecodingRow("three port settings", 3, readReply(3, {0xD0, 0x07, 0x10, 0x06, 0x90, 0x0A}),
                   {"LBC1bps=19200,EVEN,8,1", "LBC2bps=9600,NONE,8,1", "LBC3bps=hidden:115200,ODD,8,1"});
    // Bits are taken low bit first, and the leftmost digit of the pattern is input 0. Fourteen
    // inputs use eight bits of the first byte and six of the second, so FF there lights inputs 8
    // to 13.
    newDecodingRow("inputs 00 FF: bits 6 and 7 of the second byte light nothing", 5, readReply(2, {0x00, 0xFF}),
                   lampsShown(QStringLiteral("DI"), 0, "00000000 111111"));
    // 0x80 has just bit 7 set, which is the eighth relay; 0x0F sets the four relays of the second
    // byte.
    newDecodingRow("relays 80 0F", 6, readReply(1, {0x80, 0x0F}), relaysShown("00000001 1111"));
    // Registers arrive high byte first and are shown signed: FF FE is -2, 7F FF is 32767 and 80 00
    // is -32768.
    newDecodingRow("analog inputs", 7, readReply(4, {0, 1, 0xFF, 0xFE, 0x7F, 0xFF, 0x80, 0}),
                   valuesShown(QStringLiteral("LBAI"), 0, {"1", "-2", "32767", "-32768"}));
    // Step 5 asks for inputs with function 2. Twelve coils fill two bytes just as fourteen inputs
    // do, so length cannot tell this reply apart; the function code has to, and neither lamp may
    // light.
    newDecodingRow("coil reply while step 5 is in flight", 5, readReply(1, {0xFF, 0x0F}),
                   {"DI(0)=off", "Shapejdz(0)=off"});
}

void ZarnLTest::editors_data()
{
    addEditorColumns();
    const Bytes block = portBlock(1, 0);
    // The texts are the label, the prompt, the value the editor opens with and the value entered.
    // The bytes are function 6, the register and the new word: -5 is 0xFFFB, sent as FF FB. The
    // closing 2 is the step that reads this register block.
    newRowOverBothProtocols("AO0 value", block, QStringLiteral("LBAO1"), QStringLiteral("AO0输出"),
                            QStringLiteral("-1"), QStringLiteral("-5"), Bytes{6, 0, 42, 0xFF, 0xFB}, 2);
    newRowOverBothProtocols("AO1 value", block, QStringLiteral("LBAO2"), QStringLiteral("AO1输出"),
                            QStringLiteral("-32768"), QStringLiteral("300"), Bytes{6, 0, 43, 1, 0x2C}, 2);
    // The label reads 电压, so the editor opens on Optu. Choosing Opti writes 0 to register 44; Optu
    // stands for 1.
    newRowOverBothProtocols("AO0 range reading 电压", block, QStringLiteral("LBAOSZ1"),
                            QStringLiteral("AO0输出配置选择"), QStringLiteral("Optu"), QStringLiteral("Opti"),
                            Bytes{6, 0, 44, 0, 0}, 2);
    newRowOverBothProtocols("AO1 range reading 电流", block, QStringLiteral("LBAOSZ2"),
                            QStringLiteral("AO1输出配置选择"), QStringLiteral("Opti"), QStringLiteral("Optu"),
                            Bytes{6, 0, 45, 0, 1}, 2);
    // With no reply decoded the label still holds its opening 0, which is neither range text. The
    // editor is expected to open on Opti, and choosing Optu writes 1.
    newRowOverBothProtocols("AO0 range still reading 0", Bytes{}, QStringLiteral("LBAOSZ1"),
                            QStringLiteral("AO0输出配置选择"), QStringLiteral("Opti"), QStringLiteral("Optu"),
                            Bytes{6, 0, 44, 0, 1}, 2);
    newRowOverBothProtocols("port 1 station, prompted by its own caption", block, QStringLiteral("LbC1ADR"),
                            QStringLiteral("串口1地址:"), QStringLiteral("0"), QStringLiteral("7"),
                            Bytes{6, 0, 26, 0, 7}, 2);
}

void ZarnLTest::liveCycle()
{
    // Each request is a Modbus function, then the start address and the count, both high byte
    // first. The last three counts are the model's own sizes: 14 inputs, 12 relays and 4 analog
    // inputs. Changing a size means changing the request here too.
    checkLiveCycle(zarnL(),
                   {{3, 0, 2, 0, 7},
                    {3, 0, 26, 0, 20},
                    {3, 0, 101, 0, 3},
                    {3, 0, 80, 0, 16},
                    {2, 0, 0, 0, 14},
                    {1, 0, 0, 0, 12},
                    {4, 0, 0, 0, 4}},
                   {"Labelsj(6)=15", "LBAO2=-200", "LBAOSZ1=电压", "LbC3ADR=hidden:3", "LBC3bps=hidden:115200,ODD,8,1",
                    "LabelIP(7)=0", "DI(12)=on", "jdz(4)=置0", "LBAI(3)=1503"});
}

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(ZarnLTest)
#include "tst_zarnl.moc"
