#include "core/Failure.h"

#include <QTest>

class TestFailure : public QObject {
    Q_OBJECT

private slots:
    void messageText_data();
    void messageText();
};

void TestFailure::messageText_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("text");

    QTest::newRow("positive number has a leading blank") << 6 << QStringLiteral("溢出")
                                                         << QStringLiteral("错误代码: 6;描述:溢出");
    QTest::newRow("zero has a leading blank") << 0 << QStringLiteral("x") << QStringLiteral("错误代码: 0;描述:x");
    QTest::newRow("minus sign takes the blank's place")
        << -5 << QStringLiteral("无效的串口") << QStringLiteral("错误代码:-5;描述:无效的串口");
}

void TestFailure::messageText()
{
    QFETCH(int, number);
    QFETCH(QString, description);
    QFETCH(QString, text);

    QCOMPARE(errorMessageText({number, description}), text);
}

QTEST_GUILESS_MAIN(TestFailure)
#include "tst_failure.moc"
