// The ZarnD model: twelve temperatures in three columns, the captions it
// opens with, its port editors, and a live cycle against a slave.

#include "tests/support/LiveScreen.h"

#include "devices/Models.h"

#include <QApplication>
#include <QGroupBox>

Q_DECLARE_METATYPE(Bytes)

class ZarnDTest : public QObject {
    Q_OBJECT
private slots:
    void captionsWhenOpened_data();
    void captionsWhenOpened();
    void channelsStandInThreeColumnsOfFour();
    void temperatures_data();
    void temperatures();
    void repliesOfAnotherShapeChangeNothing_data();
    void repliesOfAnotherShapeChangeNothing();
    void portAddressEditors_data();
    void portAddressEditors();
    void liveCycle_data();
    void liveCycle();
};

void ZarnDTest::captionsWhenOpened_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("errorCaption");
    QTest::addColumn<int>("receiveInterval");
    QTest::newRow("rtu") << int(ScreenFixture::Rtu) << QStringLiteral("寄存器地址或CRC校验错误") << 280;
    QTest::newRow("tcp") << int(ScreenFixture::Tcp) << QStringLiteral("寄存器地址错误") << 90;
}

void ZarnDTest::captionsWhenOpened()
{
    QFETCH(int, protocol);
    QFETCH(QString, errorCaption);
    QFETCH(int, receiveInterval);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnD());
    QCOMPARE(f.screen->windowTitle(), QStringLiteral("ZarnDPLC 通讯测试"));
    QCOMPARE(f.text(QStringLiteral("Label1")), QStringLiteral("ZarnD  IP地址:"));
    QCOMPARE(f.text(QStringLiteral("lbyc")), errorCaption);
    QCOMPARE(f.timer("Timerjs").interval(), receiveInterval);
    QVERIFY(f.shown(QStringLiteral("lbl(0)")));
    QCOMPARE(f.text(QStringLiteral("Label9")), QStringLiteral("串口1地址:"));
    QCOMPARE(f.text(QStringLiteral("Label11")), QStringLiteral("串口1波特率"));
    QCOMPARE(f.text(QStringLiteral("Label13")), QStringLiteral("串口2地址:"));
    QCOMPARE(f.text(QStringLiteral("Label14")), QStringLiteral("串口2波特率"));
    for (const char* absent : {"LbC3ADR", "DI(0)", "jdz(0)", "Shapejdz(0)", "Label5(0)", "LBAO1"})
        QVERIFY(!f.control(QString::fromLatin1(absent)));
    QCOMPARE(f.control<QGroupBox>(QStringLiteral("Frame4"))->title(), QStringLiteral("热电阻温度(0.1度)"));
    for (int k = 0; k < 12; ++k) {
        QCOMPARE(f.text(element(QStringLiteral("Label4"), k)), QStringLiteral("温度%1").arg(k));
        QCOMPARE(f.text(element(QStringLiteral("LBAI"), k)), QStringLiteral("0"));
    }
}

// Channel k stands in column k / 4 and row k mod 4, its caption left of it.
void ZarnDTest::channelsStandInThreeColumnsOfFour()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnD());
    const auto at = [&](const char* array, int k) { return f.control(element(QString::fromLatin1(array), k))->geometry(); };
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
    QTest::addColumn<Bytes>("data");
    QTest::addColumn<QStringList>("shown");
    Bytes data(24, 0);
    const std::uint16_t values[] = {0x00FD, 0x7FFF, 0x8000, 0xFFFF, 0xFF97, 0, 1, 2, 3, 1000, 0xFC18, 0x1234};
    for (int k = 0; k < 12; ++k) {
        data[2 * k] = std::uint8_t(values[k] >> 8);
        data[2 * k + 1] = std::uint8_t(values[k]);
    }
    newRowOverBothProtocols(QStringLiteral("signed tenths"), data,
                            QStringList{"253", "32767", "-32768", "-1", "-105", "0", "1", "2", "3", "1000", "-1000",
                                        "4660"});
}

void ZarnDTest::temperatures()
{
    QFETCH(int, protocol);
    QFETCH(Bytes, data);
    QFETCH(QStringList, shown);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnD());
    f.connectLink();
    f.pollTo(5);
    QCOMPARE(f.lastRequestWithIdZero(), protocol == ScreenFixture::Rtu ? (Bytes{1, 4, 0, 0, 0, 0x0C, 0xF0, 0x0F})
                                                              : (Bytes{0, 0, 0, 0, 0, 6, 1, 4, 0, 0, 0, 0x0C}));
    f.reply(readReply(4, data));
    for (int k = 0; k < 12; ++k)
        QCOMPARE(f.text(element(QStringLiteral("LBAI"), k)), shown[k]);
    f.sendTick();
    QCOMPARE(int(f.state.stepInFlight), 1);
}

void ZarnDTest::repliesOfAnotherShapeChangeNothing_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("stepInFlight");
    QTest::addColumn<Bytes>("pdu");
    newRowOverBothProtocols(QStringLiteral("late step-5 reply while step 1 is in flight"), 1,
                            readReply(4, Bytes(24, 0x11)));
    newRowOverBothProtocols(QStringLiteral("step 5 with byte count 22"), 5, readReply(4, Bytes(22, 0x11)));
}

void ZarnDTest::repliesOfAnotherShapeChangeNothing()
{
    QFETCH(int, protocol);
    QFETCH(int, stepInFlight);
    QFETCH(Bytes, pdu);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnD());
    f.connectLink();
    f.pollTo(stepInFlight);
    f.reply(pdu);
    for (int k = 0; k < 12; ++k)
        QCOMPARE(f.text(element(QStringLiteral("LBAI"), k)), QStringLiteral("0"));
    QCOMPARE(f.text(QStringLiteral("Labelsj(0)")), QStringLiteral("0"));
}

void ZarnDTest::portAddressEditors_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<Bytes>("write");
    newRowOverBothProtocols(QStringLiteral("port 1"), QStringLiteral("LbC1ADR"), QStringLiteral("串口1地址:"),
                            Bytes{6, 0, 26, 0, 12});
    newRowOverBothProtocols(QStringLiteral("port 2"), QStringLiteral("LbC2ADR"), QStringLiteral("串口2地址:"),
                            Bytes{6, 0, 27, 0xFF, 0xFF});
}

void ZarnDTest::portAddressEditors()
{
    QFETCH(int, protocol);
    QFETCH(QString, control);
    QFETCH(QString, prompt);
    QFETCH(Bytes, write);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnD());
    f.connectLink();
    f.pollTo(2);
    f.reply(readReply(3, {0, 4, 0, 5, 0, 6}));
    const auto seen = f.commitRegisterEditor(control, write[3] == 0xFF ? QStringLiteral("-1") : QStringLiteral("12"));
    QCOMPARE(seen.prompt, prompt);
    QCOMPARE(seen.preset, control == QLatin1String("LbC1ADR") ? QStringLiteral("4") : QStringLiteral("5"));
    QVERIFY(seen.screenDisabled);
    f.sendTick();
    QCOMPARE(f.lastRequestWithIdZero(), requestOver(protocol, write));
    f.sendTick();
    QCOMPARE(f.lastRequestWithIdZero(), requestOver(protocol, {3, 0, 26, 0, 3}));
}

void ZarnDTest::liveCycle_data()
{
    addBothProtocols();
}

void ZarnDTest::liveCycle()
{
    QFETCH(int, protocol);
    const auto slave = slaveOver(protocol);
    slave->setHoldingRegister(3, 2026);
    slave->setHoldingRegister(26, 0xFFFF);
    slave->setHoldingRegister(101, 0x9008);
    slave->setHoldingRegister(84, 255);
    slave->setInputRegister(0, 253);
    slave->setInputRegister(11, 0xFF97);
    LiveScreen f(LiveScreen::Protocol(protocol), zarnD());
    connectToSlave(f, *slave);

    const std::vector<Bytes> cycle = requestsOver(
        protocol, {{3, 0, 2, 0, 7}, {3, 0, 26, 0, 3}, {3, 0, 101, 0, 2}, {3, 0, 80, 0, 16}, {4, 0, 0, 0, 12}, {3, 0, 2, 0, 7}});
    QTRY_COMPARE_WITH_TIMEOUT(recordedCycle(protocol, *slave, cycle.front(), 5), cycle, PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LBAI(11)")), QStringLiteral("-105"), PollWait);
    QCOMPARE(f.text(QStringLiteral("LBAI(0)")), QStringLiteral("253"));
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("Labelsj(1)")), QStringLiteral("2026"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LbC1ADR")), QStringLiteral("-1"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LBC1bps")), QStringLiteral("38400,ODD,8,1"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LabelIP(4)")), QStringLiteral("255"), PollWait);
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

QTEST_MAIN(ZarnDTest)
#include "tst_zarnd.moc"
