// The pieces the model descriptions are built of.

#include "devices/RowBuilders.h"

#include <QTest>

// Calls the builders directly and checks the structures they return; no screen or link is
// involved. The numbers matter because control names carry the array index by which the rest of
// the program finds them.
class RowBuildersTest : public QObject {
    Q_OBJECT
private slots:
    void captionsNumberedFromTheBottom();
    void analogOutputsUseTheirOwnRegisters();
    void oneGroupPerByte();
};

void RowBuildersTest::captionsNumberedFromTheBottom()
{
    // Captions start at 15 and step by -1 while the lamps and buttons start at 8 and count up. Row
    // 7 thus pairs Label4(8) with DI(15) and jdz(15).
    const std::vector<ScreenRow> rows = relayRows({QStringLiteral("Label4"), 15, pointCaptions("Q1.", 8), -1}, 8,
                                                  QStringLiteral("DI"));
    QCOMPARE(int(rows.size()), 8);
    QCOMPARE(rows[0].captionName, QStringLiteral("Label4(15)"));
    QCOMPARE(rows[0].caption, QStringLiteral("Q1.0"));
    QCOMPARE(rows[7].captionName, QStringLiteral("Label4(8)"));
    QCOMPARE(rows[7].caption, QStringLiteral("Q1.7"));
    QCOMPARE(rows[0].cells[0].name, QStringLiteral("DI(8)"));
    QCOMPARE(rows[0].cells[1].name, QStringLiteral("jdz(8)"));
    // The third argument is put after each caption.
    QCOMPARE(pointCaptions("Q0.", 3, ":"), (QStringList{"Q0.0:", "Q0.1:", "Q0.2:"}));
}

void RowBuildersTest::analogOutputsUseTheirOwnRegisters()
{
    ModelDescriptor one;
    const ScreenGroup group = addAnalogOutputs(one, 1, QStringLiteral("0"));
    // Adding outputs widens the port address read to registers 26 to 45, even for a single output.
    QCOMPARE(int(one.portAddressQuantity), 20);
    QCOMPARE(int(group.rows.size()), 1);
    QCOMPARE(int(one.editors.size()), 2);
    // A single output's controls carry no index.
    QCOMPARE(one.editors[0].control, QStringLiteral("LBAO1"));
    QCOMPARE(int(one.editors[0].address), 42);
    QCOMPARE(one.editors[1].control, QStringLiteral("LBAOSZ1"));
    QCOMPARE(int(one.editors[1].address), 44);
    // The text passed in is what the second cell shows before anything is read.
    QCOMPARE(group.rows[0].cells[1].initialText, QStringLiteral("0"));

    ModelDescriptor two;
    addAnalogOutputs(two, 2, QStringLiteral("电流"));
    // Each output adds two editors, value then setting, so output 1's setting is editor 2 * 1 + 1
    // = 3. Its register is 44 + 1 = 45, as values take 42 and 43.
    QCOMPARE(int(two.editors[3].address), 45);
    QCOMPARE(two.editors[3].promptText, QStringLiteral("AO1输出配置选择"));
}

void RowBuildersTest::oneGroupPerByte()
{
    QList<int> bytesAsked;
    // Called once per byte, in ascending order, with the captions already made for that byte. The
    // callback supplies only the numbering, 8 * k: byte 2 starts at 16, so its last row is DI(23).
    const ScreenBand band = byteGroups(QStringLiteral("I"), 3, {2055, 3495}, [&](int k, const QStringList& captions) {
        bytesAsked << k;
        return inputRows({QStringLiteral("Label4"), 8 * k, captions}, 8 * k);
    });
    QCOMPARE(bytesAsked, (QList<int>{0, 1, 2}));
    QCOMPARE(int(band.columns.size()), 3);
    const ScreenGroup& last = band.columns[2].groups[0];
    QCOMPARE(last.name, QStringLiteral("Frame4(2)"));
    QCOMPARE(last.title, QStringLiteral("I2.X"));
    QCOMPARE(last.sizeTwips, QSize(2055, 3495));
    QCOMPARE(int(last.rows.size()), 8);
    QCOMPARE(last.rows[7].caption, QStringLiteral("I2.7"));
    QCOMPARE(last.rows[7].cells[0].name, QStringLiteral("DI(23)"));
}

QTEST_MAIN(RowBuildersTest)
#include "tst_row_builders.moc"
