// The ZarnN model: 11 inputs, 6 relays, one analog output, 37 AC measurements
// in three columns of 13, 13 and 11 rows.

#include "tests/support/ModelSuite.h"

#include "devices/Models.h"
#include "devices/RowBuilders.h"

namespace {

// Register n's caption label and its text, in register order.
const QList<int> CaptionOf = {0,  1,  2,  24, 3,  4,  5,  20, 6,  7,  8,  9,  10, 25, 11, 12, 13, 14, 26,
                              15, 16, 33, 34, 17, 18, 19, 35, 21, 22, 23, 27, 28, 29, 36, 30, 31, 32};
// Entry n is the text for register n and goes on label CaptionOf[n], so the two lists must keep
// the same 37 entries in the same order. Register 3, 零相电压, goes on label 24, and register 33,
// 直流电阻值, on label 36.
const QStringList Captions = {
    "A相电压:",      "B相电压:",      "C相电压:",        "零相电压:",     "A相电流:",        "B相电流:",
    "C相电流:",      "零相电流:",     "电网频率:",       "A相有功功率:",  "B相有功功率:",    "C相有功功率:",
    "总有功功率:",   "零相有功功率:", "A相无功功率:",    "B相无功功率:",  "C相无功功率:",    "总无功功率:",
    "零相无功功率:", "三相功率因数:", "三相功率因数角:", "零相功率因数:", "零相功率因数角:", "零序电压:",
    "正序电压:",     "负序电压:",     "零序电流:",       "正序电流:",     "负序电流:",       "平均电流:",
    "A相保护电流",   "B相保护电流",   "C相保护电流",     "直流电阻值",    "直流1:",          "     直流2:",
    "     直流3:"};

}  // namespace

// Runs the shared checks against zarnN(). The caption tables above feed both the opening test and
// the column test, so a change to the label order reaches both.
class ZarnNTest : public QObject {
    Q_OBJECT
private slots:
    void opening_data() { addOpeningRows(QStringLiteral("寄存器地址错误 ")); }
    void opening();
    void measurementsStandInThreeColumns();
    void decoding_data();
    void decoding() { checkDecoding(zarnN()); }
    void editors_data();
    void editors() { checkEditor(zarnN()); }
    void errorLabel_data() { addErrorLabelRows(zarnN(), {}); }
    void errorLabel() { checkErrorLabelRule(zarnN()); }
    void lastRelayWritesItsCoil_data() { addBothProtocols(); }
    void lastRelayWritesItsCoil() { checkRelayWrite(zarnN(), 5); }
    void liveCycle_data() { addBothProtocols(); }
    void liveCycle();
};

void ZarnNTest::opening()
{
    QStringList shown = valuesShown(QStringLiteral("Label4"), 0, pointCaptions("I0.", 8) + pointCaptions("I1.", 3)) +
                        valuesShown(QStringLiteral("LbDO"), 0, pointCaptions("Q0.", 6, ":")) +
                        valuesShown(QStringLiteral("LBJL"), 0, QStringList(37, QStringLiteral("0")));
    // Captions are looked up by register because their label numbers are out of order. CaptionOf
    // uses each number from 0 to 36 once, so the loop covers 37 different labels.
    for (int n = 0; n < 37; ++n)
        shown << element(QStringLiteral("Lbjlsm"), CaptionOf[n]) + QLatin1Char('=') + Captions[n];
    // Inputs are numbered 0 to 10, so DI(11) is the first that must not exist. This model also has
    // no analog input labels and no second output.
    checkOpening(zarnN(),
                 shown + QStringList{"Frame4=I0.X", "Frame5=Q0.X", "Frame7=AO", "Frame8=交流参数显示", "LBAO1=0",
                                     "LBAOSZ1=0", "LBAO2=absent", "LBAI(0)=absent", "LbC3ADR=absent",
                                     "Label9=串口1地址:", "Label13=串口2地址:", "jdz(0)=", "DI(11)=absent"});
}

void ZarnNTest::measurementsStandInThreeColumns()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnN());
    // The columns hold 13 + 13 + 11 = 37 values. Passing CaptionOf lets each value be matched with
    // its own caption rather than with the label of the same number.
    checkColumns(f, QStringLiteral("LBJL"), {13, 13, 11}, QStringLiteral("Lbjlsm"), CaptionOf);
}

void ZarnNTest::decoding_data()
{
    addDecodingColumns();
    newDecodingRow("AO0 65535 as -1", 2, portAddressBlock({{42, 65535}, {44, 1}}), {"LBAO1=-1", "LBAOSZ1=电压"});
    // The expected text belongs to the second reply: 32768 would show as -32768, and 32767, the
    // largest signed value, must then replace it.
    newDecodingRow("AO0 32768 and 32767", 2,
                   {portAddressBlock({{42, 32768}, {44, 0}}), portAddressBlock({{42, 32767}, {44, 0}})},
                   {"LBAO1=32767", "LBAOSZ1=电流"});
    newDecodingRow("a range of 2 leaves the label", 2,
                   {portAddressBlock({{42, 0}, {44, 1}}), portAddressBlock({{42, 0}, {44, 2}})}, {"LBAOSZ1=电压"});
    // Eleven inputs take all of the first byte and bits 0 to 2 of the second, so FF there lights
    // three lamps.
    newDecodingRow("inputs: bits 3 to 7 of the second byte ignored", 5, readReply(2, {0x00, 0xFF}),
                   lampsShown(QStringLiteral("DI"), 0, "00000000 111"));
    newDecodingRow("relays FF", 6, readReply(1, {0xFF}), relaysShown("111111"));
    // 37 registers of two bytes each make 74, high byte first. Offset 72 is therefore the high
    // byte of register 36, and offset 67 the low byte of register 33.
    Bytes measurements(74, 0);
    measurements[0] = 0x80;   // register 0: 0x8000
    measurements[72] = 0x7F;  // register 36: 0x7FFF
    measurements[73] = 0xFF;
    measurements[67] = 33;  // register 33, the DC resistance
    newDecodingRow("AC measurements", 7, readReply(4, measurements),
                   {"LBJL(0)=-32768", "LBJL(33)=33", "LBJL(36)=32767", "LBJL(1)=0"});
    // Step and function are right, but 16 bytes are not the 74 that were asked for. A decoded word
    // would show 257, so the 0 proves the reply was dropped.
    newDecodingRow("eight input registers at step 7", 7, readReply(4, Bytes(16, 1)), {"LBJL(0)=0"});
    // Here the length is right and the function is wrong: 3 where step 7 asks with 4.
    newDecodingRow("74 bytes of holding registers at step 7", 7, readReply(3, Bytes(74, 1)), {"LBJL(0)=0"});
}

void ZarnNTest::editors_data()
{
    addEditorColumns();
    // 0xFF38 is 65336, shown as 65336 - 65536 = -200, and the editor must open with that signed
    // text. The new value 4095 is 0x0FFF.
    newRowOverBothProtocols("AO0 value", portAddressBlock({{42, 0xFF38}, {44, 0}}), QStringLiteral("LBAO1"),
                            QStringLiteral("AO0输出"), QStringLiteral("-200"), QStringLiteral("4095"),
                            Bytes{6, 0, 42, 0x0F, 0xFF}, 2);
    newRowOverBothProtocols("AO0 range still reading 0", Bytes{}, QStringLiteral("LBAOSZ1"),
                            QStringLiteral("AO0输出配置选择"), QStringLiteral("Opti"), QStringLiteral("Optu"),
                            Bytes{6, 0, 44, 0, 1}, 2);
}

void ZarnNTest::liveCycle()
{
    // The counts 11, 6 and 37 are this model's inputs, relays and measurements; the last gives the
    // 74-byte reply used in the decoding rows.
    checkLiveCycle(zarnN(),
                   {{3, 0, 2, 0, 7},
                    {3, 0, 26, 0, 20},
                    {3, 0, 101, 0, 3},
                    {3, 0, 80, 0, 16},
                    {2, 0, 0, 0, 11},
                    {1, 0, 0, 0, 6},
                    {4, 0, 0, 0, 37}},
                   {"Labelsj(2)=12", "LbC1ADR=1", "LBC2bps=9600,NONE,8,1", "LabelIP(15)=1", "DI(9)=on", "jdz(4)=置0",
                    "LBJL(36)=2536"});
}

QTEST_MAIN(ZarnNTest)
#include "tst_zarnn.moc"
