// The pieces the model descriptions are built of.

#include "devices/RowBuilders.h"

#include <QTest>

class RowBuildersTest : public QObject {
    Q_OBJECT
private slots:
    void captionsNumberedFromTheBottom();
    void analogOutputsUseTheirOwnRegisters();
};

void RowBuildersTest::captionsNumberedFromTheBottom()
{
    const std::vector<ScreenRow> rows = relayRows({QStringLiteral("Label4"), 15, pointCaptions("Q1.", 8), -1}, 8,
                                                  QStringLiteral("DI"));
    QCOMPARE(int(rows.size()), 8);
    QCOMPARE(rows[0].captionName, QStringLiteral("Label4(15)"));
    QCOMPARE(rows[0].caption, QStringLiteral("Q1.0"));
    QCOMPARE(rows[7].captionName, QStringLiteral("Label4(8)"));
    QCOMPARE(rows[7].caption, QStringLiteral("Q1.7"));
    QCOMPARE(rows[0].cells[0].name, QStringLiteral("DI(8)"));
    QCOMPARE(rows[0].cells[1].name, QStringLiteral("jdz(8)"));
}

void RowBuildersTest::analogOutputsUseTheirOwnRegisters()
{
    const AnalogOutputs one = analogOutputs(1, QStringLiteral("0"));
    QCOMPARE(int(one.group.rows.size()), 1);
    QCOMPARE(int(one.editors.size()), 2);
    QCOMPARE(one.editors[0].control, QStringLiteral("LBAO1"));
    QCOMPARE(int(one.editors[0].address), 42);
    QCOMPARE(one.editors[1].control, QStringLiteral("LBAOSZ1"));
    QCOMPARE(int(one.editors[1].address), 44);
    QCOMPARE(one.group.rows[0].cells[1].initialText, QStringLiteral("0"));

    const AnalogOutputs two = analogOutputs(2, QStringLiteral("电流"));
    QCOMPARE(int(two.editors[3].address), 45);
    QCOMPARE(two.editors[3].promptText, QStringLiteral("AO1输出配置选择"));
}

QTEST_MAIN(RowBuildersTest)
#include "tst_row_builders.moc"
