// The ZarnD model: twelve temperatures in three columns, the captions it
// opens with, and a live cycle against a slave.

#include "tests/support/LiveScreen.h"

#include "devices/Models.h"
#include "devices/RowBuilders.h"

#include <QApplication>
#include <QGroupBox>

Q_DECLARE_METATYPE(Bytes)

namespace {

// Twelve input registers as a step-5 reply.
Bytes temperatureReply(const std::vector<std::uint16_t>& registers)
{
    Bytes data;
    for (std::uint16_t value : registers) {
        data.push_back(std::uint8_t(value >> 8));
        data.push_back(std::uint8_t(value));
    }
    return readReply(4, data);
}

}  // namespace

class ZarnDTest : public QObject {
    Q_OBJECT
private slots:
    void captionsWhenOpened_data() { addBothProtocols(); }
    void captionsWhenOpened();
    void channelsStandInThreeColumnsOfFour();
    void temperatures_data();
    void temperatures();
    void liveCycle_data() { addBothProtocols(); }
    void liveCycle();
};

void ZarnDTest::captionsWhenOpened()
{
    QFETCH(int, protocol);
    const bool rtu = protocol == ScreenFixture::Rtu;
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnD());
    QCOMPARE(f.screen->windowTitle(), QStringLiteral("ZarnDPLC 通讯测试"));
    QCOMPARE(f.texts({"Label1", "lbyc", "Label9", "Label11", "Label13", "Label14"}),
             (QStringList{"ZarnD  IP地址:", rtu ? "寄存器地址或CRC校验错误" : "寄存器地址错误", "串口1地址:",
                          "串口1波特率", "串口2地址:", "串口2波特率"}));
    QCOMPARE(f.timer("Timerjs").interval(), rtu ? 280 : 90);
    QVERIFY(f.shown(QStringLiteral("lbl(0)")));
    for (const char* absent : {"LbC3ADR", "DI(0)", "jdz(0)", "Shapejdz(0)", "Label5(0)", "LBAO1"})
        QVERIFY2(!f.control(QString::fromLatin1(absent)), absent);
    QCOMPARE(f.control<QGroupBox>(QStringLiteral("Frame4"))->title(), QStringLiteral("热电阻温度(0.1度)"));
    QCOMPARE(f.texts(QStringLiteral("Label4"), 12), pointCaptions(QStringLiteral("温度"), 12));
    QCOMPARE(f.texts(QStringLiteral("LBAI"), 12), QStringList(12, QStringLiteral("0")));
}

// Channel k stands in column k / 4 and row k mod 4, its caption left of it.
void ZarnDTest::channelsStandInThreeColumnsOfFour()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnD());
    const auto at = [&](const char* array, int k) {
        return f.control(element(QString::fromLatin1(array), k))->geometry();
    };
    for (int k = 0; k < 12; ++k) {
        QCOMPARE(f.control(element(QStringLiteral("LBAI"), k))->parentWidget()->objectName(), QStringLiteral("Frame4"));
        QVERIFY(at("Label4", k).right() < at("LBAI", k).left());
        QCOMPARE(at("LBAI", k).left(), at("LBAI", 4 * (k / 4)).left());
        QCOMPARE(at("LBAI", k).top(), at("LBAI", k % 4).top());
        if (k % 4 > 0)
            QVERIFY(at("LBAI", k).top() > at("LBAI", k - 1).bottom());
        if (k >= 4)
            QVERIFY(at("Label4", k).left() > at("LBAI", k - 4).right());
    }
}

void ZarnDTest::temperatures_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("step");
    QTest::addColumn<Bytes>("pdu");
    QTest::addColumn<QStringList>("shown");
    newRowOverBothProtocols(
        QStringLiteral("signed tenths, unscaled"), 5,
        temperatureReply({0x00FD, 0x7FFF, 0x8000, 0xFFFF, 0xFF97, 0, 1, 2, 3, 1000, 0xFC18, 0x1234}),
        QStringList{"253", "32767", "-32768", "-1", "-105", "0", "1", "2", "3", "1000", "-1000", "4660"});
    // Replies of another shape leave the values of the first reply.
    const QStringList firstReply(12, QStringLiteral("7"));
    newRowOverBothProtocols(QStringLiteral("late step-5 reply while step 1 is in flight"), 1,
                            temperatureReply(std::vector<std::uint16_t>(12, 9)), firstReply);
    newRowOverBothProtocols(QStringLiteral("byte count 22"), 5, temperatureReply(std::vector<std::uint16_t>(11, 9)),
                            firstReply);
    newRowOverBothProtocols(QStringLiteral("byte count 26"), 5, temperatureReply(std::vector<std::uint16_t>(13, 9)),
                            firstReply);
}

void ZarnDTest::temperatures()
{
    QFETCH(int, protocol);
    QFETCH(int, step);
    QFETCH(Bytes, pdu);
    QFETCH(QStringList, shown);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnD());
    f.connectLink();
    QCOMPARE(f.replyToStep(5, temperatureReply(std::vector<std::uint16_t>(12, 7))),
             requestOver(protocol, {4, 0, 0, 0, 0x0C}));
    f.replyToStep(step, pdu);
    QCOMPARE(f.texts(QStringLiteral("LBAI"), 12), shown);
    QCOMPARE(f.text(QStringLiteral("Labelsj(0)")), QStringLiteral("0"));
}

void ZarnDTest::liveCycle()
{
    QFETCH(int, protocol);
    const auto slave = slaveOver(protocol);
    setHoldingRegisters(*slave, {{3, 2026}, {26, 0xFFFF}, {101, 0x9008}, {84, 255}});
    slave->setInputRegister(0, 253);
    slave->setInputRegister(11, 0xFF97);
    LiveScreen f(LiveScreen::Protocol(protocol), zarnD());
    connectToSlave(f, *slave);

    const std::vector<Bytes> cycle = requestsOver(protocol, {{3, 0, 2, 0, 7}, {3, 0, 26, 0, 3}, {3, 0, 101, 0, 2},
                                                             {3, 0, 80, 0, 16}, {4, 0, 0, 0, 12}, {3, 0, 2, 0, 7}});
    QTRY_COMPARE_WITH_TIMEOUT(recordedCycle(protocol, *slave, cycle.front(), 5), cycle, PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.texts({"LBAI(0)", "LBAI(1)", "LBAI(11)"}), (QStringList{"253", "0", "-105"}), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.texts({"Labelsj(1)", "LbC1ADR", "LBC1bps", "LabelIP(4)"}),
                              (QStringList{"2026", "-1", "38400,ODD,8,1", "255"}), PollWait);
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

QTEST_MAIN(ZarnDTest)
#include "tst_zarnd.moc"
