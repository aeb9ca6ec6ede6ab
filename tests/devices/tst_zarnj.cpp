// The ZarnJ model: 18 inputs, 12 relays, 2 analog inputs under the port box.

#include "tests/support/ModelSuite.h"

#include "devices/Models.h"
#include "devices/RowBuilders.h"

// Checks the ZarnJ model mostly through shared helpers: this class supplies the model, the
// expected texts and the raw replies, and the helpers do the polling and comparing. Expectations
// are strings of the form control=text, with on or off for lamps and absent for a control the
// model must not have. The decoding rows pair a step with one reply, and the live cycle names the
// requests of all seven steps in order.
class ZarnJTest : public QObject {
    Q_OBJECT
private slots:
    void opening_data() { addOpeningRows(QStringLiteral("寄存器地址错误")); }
    void opening();
    void analogInputsStandUnderThePortBox();
    void decoding_data();
    void decoding() { checkDecoding(zarnJ()); }
    void errorLabel_data() { addErrorLabelRows(zarnJ(), {}); }
    void errorLabel() { checkErrorLabelRule(zarnJ()); }
    void lastRelayWritesItsCoil_data() { addBothProtocols(); }
    // Relays count from 0, so 11 is the last of the twelve and lies in the second byte of a relay
    // reply.
    void lastRelayWritesItsCoil() { checkRelayWrite(zarnJ(), 11); }
    void liveCycle_data() { addBothProtocols(); }
    void liveCycle();
};

void ZarnJTest::opening()
{
    // Label4 holds the 18 inputs at 0 to 17 and the analog captions at 20 and 21; LbDO holds the
    // twelve relay captions.
    checkOpening(zarnJ(),
                 valuesShown(QStringLiteral("Label4"), 0, pointCaptions("I0.", 8) + pointCaptions("I1.", 8)) +
                     valuesShown(QStringLiteral("Label4"), 16, {"I2.0", "I2.1"}) +
                     valuesShown(QStringLiteral("LbDO"), 0, pointCaptions("Q0.", 8, ":")) +
                     valuesShown(QStringLiteral("LbDO"), 8, {"Q1.0", "Q1.1", "Q1.2", "Q1.3"}) +
                     valuesShown(QStringLiteral("Label4"), 20, {"AI00:", "AI01:"}) +
                     valuesShown(QStringLiteral("LBAI"), 0, {"0", "0"}) + lampsShown(QStringLiteral("DI"), 0, "0") +
                     QStringList{"Frame4=   I0.X", "Frame7=I1.X", "Frame9=I2.X", "Frame5=Q0.X", "Frame10=Q1.X",
                                 "Frame6=AI0X", "jdz(11)=", "DI(17)=off", "Label9=串口1地址:", "Label11=串口1波特率",
                                 "Label13=串口2地址:", "Label14=串口2波特率", "LbC3ADR=absent", "LBAO1=absent",
                                 "lbl(0)=未连接"});
}

void ZarnJTest::analogInputsStandUnderThePortBox()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnJ());
    const QRect ports = placeOf(f, QStringLiteral("Frame3"));
    const QRect analogInputs = placeOf(f, QStringLiteral("Frame6"));
    // QRect::bottom() is the last row inside the box, so a greater top means that the two boxes
    // share no row.
    QVERIFY(analogInputs.top() > ports.bottom());
    QCOMPARE(analogInputs.left(), ports.left());
    QVERIFY(analogInputs.bottom() < placeOf(f, QStringLiteral("Frame4")).top());
}

void ZarnJTest::decoding_data()
{
    addDecodingColumns();
    newDecodingRow("port stations, register 28 not shown", 2, readReply(3, {0, 4, 0, 5, 0, 6}),
                   {"LbC1ADR=4", "LbC2ADR=5"});
    newDecodingRow("port settings, two words", 3, readReply(3, {0xD0, 0x07, 0x10, 0x06}),
                   {"LBC1bps=19200,EVEN,8,1", "LBC2bps=9600,NONE,8,1"});
    // The first two words are the ones decoded in the row above, but six bytes do not fit this
    // step, so the reply is dropped whole and both labels keep their 0.
    newDecodingRow("port settings with three words not decoded", 3, readReply(3, {0xD0, 7, 0x10, 6, 0x90, 0x0A}),
                   {"LBC1bps=0", "LBC2bps=0"});
    // Eight lamps to a byte: 0xFF lights 0 to 7 and the 0x03 in the third byte lights 16 and 17.
    newDecodingRow("inputs FF 00 03", 5, readReply(2, {0xFF, 0x00, 0x03}),
                   lampsShown(QStringLiteral("DI"), 0, "11111111 00000000 11"));
    newDecodingRow("inputs 00 00 FC: high bits of the third byte light nothing", 5, readReply(2, {0, 0, 0xFC}),
                   lampsShown(QStringLiteral("DI"), 0, "00000000 00000000 00"));
    // 0x08 is bit 3 of the second byte, relay 8 + 3 = 11.
    newDecodingRow("relays 01 08", 6, readReply(1, {0x01, 0x08}), relaysShown("10000000 0001"));
    newDecodingRow("relays 00 F0: high bits of the second byte light nothing", 6, readReply(1, {0, 0xF0}),
                   relaysShown("00000000 0000"));
    newDecodingRow("analog inputs 7F FF 80 00", 7, readReply(4, {0x7F, 0xFF, 0x80, 0}),
                   {"LBAI(0)=32767", "LBAI(1)=-32768"});
    newDecodingRow("analog inputs FF FF 00 00", 7, readReply(4, {0xFF, 0xFF, 0, 0}), {"LBAI(0)=-1", "LBAI(1)=0"});
    // Four data bytes would suit step 3 as well as step 7, so here the function code has to
    // decide. The next row tries the reverse.
    newDecodingRow("input registers while step 3 is in flight", 3, readReply(4, {0x7F, 0xFF, 0, 1}),
                   {"LBAI(0)=0", "LBC1bps=0"});
    newDecodingRow("holding registers while step 7 is in flight", 7, readReply(3, {0xD0, 0x07, 0x10, 0x06}),
                   {"LBAI(0)=0", "LBC1bps=0"});
}

void ZarnJTest::liveCycle()
{
    // Each request is function, start address and count, the last two high byte first: {2, 0, 0,
    // 0, 18} reads 18 inputs from address 0. The texts after the list are what the screen must
    // show in the end.
    checkLiveCycle(zarnJ(),
                   {{3, 0, 2, 0, 7},
                    {3, 0, 26, 0, 3},
                    {3, 0, 101, 0, 2},
                    {3, 0, 80, 0, 16},
                    {2, 0, 0, 0, 18},
                    {1, 0, 0, 0, 12},
                    {4, 0, 0, 0, 2}},
                   {"Labelsj(1)=2026", "LbC2ADR=2", "LBC2bps=9600,NONE,8,1", "LabelIP(3)=99", "DI(17)=on", "jdz(9)=置0",
                    "LBAI(1)=-499"});
}

QTEST_MAIN(ZarnJTest)
#include "tst_zarnj.moc"
