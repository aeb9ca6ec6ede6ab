// The ZarnD model: twelve temperatures in three columns of four, shown as
// the signed tenths of a degree the controller holds.

#include "tests/support/ModelSuite.h"

#include "devices/Models.h"
#include "devices/RowBuilders.h"

namespace {

const QString Temperatures = QStringLiteral("LBAI");

// Input registers as a step-5 reply: 12 of them answer it.
Bytes temperatureReply(const std::vector<std::uint16_t>& registers)
{
    // Each register goes out high byte first, so 0x00FD becomes 0x00, 0xFD. The length follows the
    // argument, which lets the byte count rows build replies with 11 and 13 registers.
    Bytes data;
    for (std::uint16_t value : registers) {
        data.push_back(std::uint8_t(value >> 8));
        data.push_back(std::uint8_t(value));
    }
    return readReply(4, data);
}

}  // namespace

// Most slots only supply rows or expected texts to the shared checks, with zarnD() as the model
// under test. Every step-5 reply in the decoding table is built by temperatureReply.
class ZarnDTest : public QObject {
    Q_OBJECT
private slots:
    void opening_data() { addOpeningRows(QStringLiteral("寄存器地址错误")); }
    void opening();
    void channelsStandInThreeColumnsOfFour();
    void decoding_data();
    void decoding() { checkDecoding(zarnD()); }
    void errorLabel_data() { addErrorLabelRows(zarnD(), {}); }
    void errorLabel() { checkErrorLabelRule(zarnD()); }
    void liveCycle_data() { addBothProtocols(); }
    void liveCycle();
};

void ZarnDTest::opening()
{
    // Entries ending in =absent name controls this screen must not have, such as the DI lamps and
    // jdz buttons of the ZarnB model.
    checkOpening(zarnD(), valuesShown(QStringLiteral("Label4"), 0, pointCaptions(QStringLiteral("温度"), 12))
                              + valuesShown(Temperatures, 0, QStringList(12, QStringLiteral("0")))
                              + QStringList{"Frame4=热电阻温度(0.1度)", "Label9=串口1地址:", "Label11=串口1波特率",
                                            "Label13=串口2地址:", "Label14=串口2波特率", "LbC3ADR=absent",
                                            "DI(0)=absent", "jdz(0)=absent", "Shapejdz(0)=absent",
                                            "Label5(0)=absent", "LBAO1=absent", "lbl(0)=未连接"});
}

// Channel k stands in column k / 4 and row k mod 4, its caption Label4(k) left of it.
void ZarnDTest::channelsStandInThreeColumnsOfFour()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnD());
    // The three column heights are followed by the caption index for each channel. Here captions
    // and channels count alike, so the list simply runs from 0 to 11.
    checkColumns(f, Temperatures, {4, 4, 4}, QStringLiteral("Label4"), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    for (int k = 0; k < 12; ++k)
        QCOMPARE(f.control(element(Temperatures, k))->parentWidget()->objectName(), QStringLiteral("Frame4"));
}

void ZarnDTest::decoding_data()
{
    addDecodingColumns();
    // A known picture for the rows with a wrong length: sevens are read first, so a nine on any
    // label would betray a partly decoded reply.
    const Bytes sevens = temperatureReply(std::vector<std::uint16_t>(12, 7));
    const QStringList sevensShown = valuesShown(Temperatures, 0, QStringList(12, QStringLiteral("7")));
    newDecodingRow("port stations, register 28 not shown", 2, readReply(3, {0, 4, 0, 5, 0, 6}),
                   {"LbC1ADR=4", "LbC2ADR=5"});
    // Both words have their top bit set and would turn negative if stored as signed 16-bit values.
    newDecodingRow("port settings, stored unsigned", 3, readReply(3, {0xD0, 0x06, 0x90, 0x0A}),
                   {"LBC1bps=9600,EVEN,8,1", "LBC2bps=115200,ODD,8,1"});
    // Words from 0x8000 up count as value minus 65536: 0xFF97 is 65431 - 65536 = -105, and 0xFC18
    // gives -1000. No decimal point is put in, so -105 means -10.5 degrees.
    newDecodingRow("signed tenths, unscaled", 5,
                   temperatureReply({0x00FD, 0x7FFF, 0x8000, 0xFFFF, 0xFF97, 0, 1, 2, 3, 1000, 0xFC18, 0x1234}),
                   valuesShown(Temperatures, 0,
                               {"253", "32767", "-32768", "-1", "-105", "0", "1", "2", "3", "1000", "-1000", "4660"}));
    // The step in flight decides how a reply is read. This one would be valid for step 5, yet it
    // must change neither the temperatures nor the labels of step 1.
    newDecodingRow("a late step-5 reply while step 1 is in flight", 1, sevens,
                   valuesShown(Temperatures, 0, QStringList(12, QStringLiteral("0"))) + QStringList{"Labelsj(0)=0"});
    // Twelve registers make 24 bytes. One register too few and, in the next row, one too many must
    // both leave the whole earlier picture standing.
    newDecodingRow("byte count 22", 5, {sevens, temperatureReply(std::vector<std::uint16_t>(11, 9))}, sevensShown);
    newDecodingRow("byte count 26", 5, {sevens, temperatureReply(std::vector<std::uint16_t>(13, 9))}, sevensShown);
}

void ZarnDTest::liveCycle()
{
    // The last request reads twelve input registers with function 4. Channels 0 and 11 cover both
    // ends of that block, one with a negative value and one with a positive.
    checkLiveCycle(zarnD(), {{3, 0, 2, 0, 7}, {3, 0, 26, 0, 3}, {3, 0, 101, 0, 2}, {3, 0, 80, 0, 16}, {4, 0, 0, 0, 12}},
                   {"Labelsj(1)=2026", "LbC1ADR=1", "LBC1bps=19200,EVEN,8,1", "LabelIP(4)=255", "LBAI(0)=-1500",
                    "LBAI(11)=1511"});
}

QTEST_MAIN(ZarnDTest)
#include "tst_zarnd.moc"
