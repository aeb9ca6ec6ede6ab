// The ZarnM model: 8 inputs, 6 relays, one analog output, 30 AC measurements.

#include "tests/support/ModelSuite.h"

#include "devices/Models.h"
#include "devices/RowBuilders.h"

namespace {

// Input register n's caption label: Lbjlsm(n) up to 23, then three further on.
QList<int> captionOf()
{
    QList<int> captions;
    // Registers 0 to 23 map to the same index, then 24 becomes 27 and 29 becomes 32. Labels 24 to
    // 26 are the gap that opening() expects as absent.
    for (int n = 0; n < 30; ++n)
        captions << (n < 24 ? n : n + 3);
    return captions;
}

}  // namespace

// Follows the same pattern as the other model suites: the _data slots supply rows, the shared
// checks run them against zarnM(), and the layout test alone looks at widget positions directly.
class ZarnMTest : public QObject {
    Q_OBJECT
private slots:
    void opening_data() { addOpeningRows(QStringLiteral("寄存器地址错误 ")); }
    void opening();
    void groupsAndMeasurementColumns();
    void decoding_data();
    void decoding() { checkDecoding(zarnM()); }
    void editors_data();
    void editors() { checkEditor(zarnM()); }
    void errorLabel_data() { addErrorLabelRows(zarnM(), {4}); }
    void errorLabel() { checkErrorLabelRule(zarnM()); }
    void lastRelayWritesItsCoil_data() { addBothProtocols(); }
    // Counting from 0, relay 5 is the last of six.
    void lastRelayWritesItsCoil() { checkRelayWrite(zarnM(), 5); }
    void liveCycle_data() { addBothProtocols(); }
    void liveCycle();
};

void ZarnMTest::opening()
{
    const QStringList measurements = {
        "A相电压:",     "B相电压:",     "C相电压:",     "A相电流:",     "B相电流:",    "C相电流:",
        "电网频率:",    "A相有功功率:", "B相有功功率:", "C相有功功率:", "总有功功率:", "A相无功功率:",
        "B相无功功率:", "C相无功功率:", "总无功功率:",  "功率因数:",    "功率因数角:", "零序电压值:",
        "正序电压:",    "负序电压:",    "零序电流:",    "正序电流:",    "负序电流:",   "平均电流:"};
    // The captions have a gap at 24 to 26, while the value labels LBJL run without one from 0 to
    // 29, so LBJL(24) belongs to Lbjlsm(27). LBAO2 and jdz(6) are expected absent because they lie
    // just past the single output and the six relays. Label9 captions port 1's address here,
    // whereas on ZarnL it captions port 3's baud rate.
    checkOpening(zarnM(), valuesShown(QStringLiteral("Label4"), 0, pointCaptions("I0.", 8)) +
                              valuesShown(QStringLiteral("LbDO"), 0, pointCaptions("Q0.", 6, ":")) +
                              valuesShown(QStringLiteral("Lbjlsm"), 0, measurements) +
                              valuesShown(QStringLiteral("Lbjlsm"), 24,
                                          {"absent", "absent", "absent", "A相保护电流", "B相保护电流", "C相保护电流",
                                           "直流1:", "     直流2:", "     直流3:"}) +
                              valuesShown(QStringLiteral("LBJL"), 0, QStringList(30, QStringLiteral("0"))) +
                              QStringList{"Frame4=I0.X", "Frame5=Q0.X", "Frame7=AO", "Frame8=交流参数显示",
                                          "Label221=AO0:", "LBAO1=0", "LBAOSZ1=0", "LBAO2=absent", "jdz(5)=",
                                          "jdz(6)=absent", "LbC3ADR=absent", "Label9=串口1地址:", "lbl(0)=未连接"});
}

void ZarnMTest::groupsAndMeasurementColumns()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnM());
    // From left to right the order is inputs, AC measurements, relays, with the analog output
    // directly below the relays and sharing their left edge.
    QVERIFY(placeOf(f, QStringLiteral("Frame8")).left() > placeOf(f, QStringLiteral("Frame4")).right());
    QVERIFY(placeOf(f, QStringLiteral("Frame5")).left() > placeOf(f, QStringLiteral("Frame8")).right());
    QCOMPARE(placeOf(f, QStringLiteral("Frame7")).left(), placeOf(f, QStringLiteral("Frame5")).left());
    QVERIFY(placeOf(f, QStringLiteral("Frame7")).top() > placeOf(f, QStringLiteral("Frame5")).bottom());
    // The three column lengths add up to the 30 measurements. captionOf() is needed to pair each
    // value with its caption across the gap in the label numbers.
    checkColumns(f, QStringLiteral("LBJL"), {10, 10, 10}, QStringLiteral("Lbjlsm"), captionOf());
}

void ZarnMTest::decoding_data()
{
    addDecodingColumns();
    newDecodingRow("AO0 65535 as -1, range voltage", 2, portAddressBlock({{42, 65535}, {44, 1}}),
                   {"LBAO1=-1", "LBAOSZ1=电压"});
    // The second reply changes the value and the range together. The value must follow it, 32768
    // becoming -32768, while range 2 leaves the 电压 set by the first reply.
    newDecodingRow("AO0 32768; a range of 2 leaves the label", 2,
                   {portAddressBlock({{42, 0}, {44, 1}}), portAddressBlock({{42, 32768}, {44, 2}})},
                   {"LBAO1=-32768", "LBAOSZ1=电压"});
    // The reply still carries three words, but this model has no third port label, so the last
    // word must be accepted without creating one.
    newDecodingRow("port settings; the third word shown nowhere", 3, readReply(3, {0xD0, 0x07, 0x10, 0x06, 0x90, 0x0A}),
                   {"LBC1bps=19200,EVEN,8,1", "LBC2bps=9600,NONE,8,1", "LBC3bps=absent"});
    newDecodingRow("inputs A5", 5, readReply(2, {0xA5}), lampsShown(QStringLiteral("DI"), 0, "10100101"));
    // 0x25 is 00100101; taken low bit first, its lower six bits give 101001. The A5 pattern above
    // reads the same from both ends, so this is the row that fixes the bit order.
    newDecodingRow("relays 25", 6, readReply(1, {0x25}), relaysShown("101001"));
    newDecodingRow("relays C0: bits 6 and 7 ignored", 6, readReply(1, {0xC0}), relaysShown("000000"));
    // Thirty registers take 60 bytes. Register n has its high byte at offset 2n and its low byte
    // at 2n + 1.
    Bytes measurements(60, 0);
    // 0x9C40 is 40000, above the signed 16-bit maximum of 32767, so it must show as 40000 - 65536
    // = -25536.
    measurements[14] = 0x9C;  // register 7: 40000
    measurements[15] = 0x40;
    // Each of these registers holds its own number. They sit where the caption numbering jumps, so
    // a value label shifted along with the captions would show a wrong number.
    measurements[49] = 24;  // registers 24 to 26
    measurements[51] = 25;
    measurements[53] = 26;
    measurements[58] = 0x80;  // register 29: 0x8000
    newDecodingRow("AC measurements", 7, readReply(4, measurements),
                   {"LBJL(7)=-25536", "LBJL(24)=24", "LBJL(25)=25", "LBJL(26)=26", "LBJL(29)=-32768", "LBJL(0)=0"});
    // The reply has the right length for the measurements but comes at the step that asks for
    // inputs. Each word would read 0x0101, or 257, so LBJL(0) staying 0 shows that it was not
    // decoded.
    newDecodingRow("60 bytes of input registers while step 5 is in flight", 5, readReply(4, Bytes(60, 1)),
                   {"LBJL(0)=0", "DI(0)=off"});
}

void ZarnMTest::editors_data()
{
    addEditorColumns();
    // The entered -1 goes out as its 16-bit pattern FF FF, the reverse of the signed decoding
    // above.
    newRowOverBothProtocols("AO0 value", portAddressBlock({{42, 2500}, {44, 1}}), QStringLiteral("LBAO1"),
                            QStringLiteral("AO0输出"), QStringLiteral("2500"), QStringLiteral("-1"),
                            Bytes{6, 0, 42, 0xFF, 0xFF}, 2);
    newRowOverBothProtocols("AO0 range reading 电压", portAddressBlock({{42, 2500}, {44, 1}}),
                            QStringLiteral("LBAOSZ1"), QStringLiteral("AO0输出配置选择"), QStringLiteral("Optu"),
                            QStringLiteral("Opti"), Bytes{6, 0, 44, 0, 0}, 2);
    newRowOverBothProtocols("AO0 range still reading 0", Bytes{}, QStringLiteral("LBAOSZ1"),
                            QStringLiteral("AO0输出配置选择"), QStringLiteral("Opti"), QStringLiteral("Optu"),
                            Bytes{6, 0, 44, 0, 1}, 2);
}

void ZarnMTest::liveCycle()
{
    // The first four reads are the same as on ZarnL. The last three ask for 8 inputs, 6 relays and
    // 30 input registers, so the measurement reply carries 60 bytes.
    checkLiveCycle(zarnM(),
                   {{3, 0, 2, 0, 7},
                    {3, 0, 26, 0, 20},
                    {3, 0, 101, 0, 3},
                    {3, 0, 80, 0, 16},
                    {2, 0, 0, 0, 8},
                    {1, 0, 0, 0, 6},
                    {4, 0, 0, 0, 30}},
                   {"Labelsj(0)=101", "LBAO1=2500", "LBAOSZ1=电压", "LBC1bps=19200,EVEN,8,1", "LabelIP(12)=192",
                    "DI(7)=on", "jdz(1)=置0", "LBJL(29)=3529"});
}

QTEST_MAIN(ZarnMTest)
#include "tst_zarnm.moc"
