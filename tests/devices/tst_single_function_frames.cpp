// What the frame of each single-function screen opens with, one row per
// model: window caption, address caption, port rows, timer intervals, error
// caption, "未连接" at opening, relay buttons, and the cycle's last step over
// each protocol.

#include "tests/support/ScreenFixture.h"

#include "devices/Models.h"

namespace {

// What differs between the models. Values that depend on the protocol alone are written out in
// opening().
struct FrameSettings {
    const ModelDescriptor* model;
    const char* caption;
    const char* addressCaption;
    // Holds over RTU only; over TCP each screen is expected to use 90.
    int receiveIntervalDesign;
    bool notConnectedAtOpening;
    // The number of relay buttons, numbered from 0; with 0 there are none at all.
    int relays;
    // The last step can depend on the protocol: ZarnE needs 6 over RTU, where its input registers
    // are read in two requests, and 5 over TCP.
    int lastStepOverRtu;
    int lastStepOverTcp;
};

const FrameSettings Screens[] = {
    {&zarnA(), "ZarnAPLC 通讯测试", "ZarnA  IP地址:", 250, false, 0, 5, 5},
    {&zarnB(), "ZarnBPLC 通讯测试", "ZarnB  IP地址:", 290, true, 24, 5, 5},
    {&zarnC(), "ZarnCPLC 通讯测试", "ZarnC  IP地址:", 290, true, 0, 5, 5},
    {&zarnD(), "ZarnDPLC 通讯测试", "ZarnD  IP地址:", 280, true, 0, 5, 5},
    {&zarnE(), "ZarnEPLC 通讯测试", "ZarnE  IP地址:", 280, true, 0, 6, 5},
    {&zarnK(), "ZarnKPLC 通讯测试", "ZarnK  IP地址:", 280, true, 0, 6, 6},
};

}  // namespace

// Both tests run over the same rows, each model once per protocol. The first looks at the screen
// as it opens; the second drives the poll timer by hand.
class SingleFunctionFramesTest : public QObject {
    Q_OBJECT
private slots:
    void opening_data();
    void opening();
    // QTest finds a test's rows by the name with _data added, so sharing them takes this
    // forwarding slot.
    void cycleWrapsAfterItsLastStep_data() { opening_data(); }
    void cycleWrapsAfterItsLastStep();
};

void SingleFunctionFramesTest::opening_data()
{
    // The row holds an index into Screens and the protocol as an int, types QTest can store
    // without a declaration.
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("protocol");
    for (int s = 0; s < int(std::size(Screens)); ++s) {
        // Six models over two protocols give 12 rows, named like "ZarnE rtu".
        for (const auto& [name, protocol] : {std::pair{"rtu", ScreenFixture::Rtu}, std::pair{"tcp", ScreenFixture::Tcp}})
            QTest::addRow("%s %s", qPrintable(Screens[s].model->name), name) << s << int(protocol);
    }
}

void SingleFunctionFramesTest::opening()
{
    QFETCH(int, screen);
    QFETCH(int, protocol);
    const FrameSettings& expected = Screens[screen];
    ScreenFixture f(ScreenFixture::Protocol(protocol), *expected.model);
    const bool rtu = protocol == ScreenFixture::Rtu;

    QCOMPARE(f.screen->windowTitle(), QString::fromUtf8(expected.caption));
    QCOMPARE(f.text(QStringLiteral("Label1")), QString::fromUtf8(expected.addressCaption));
    QCOMPARE(f.shown(QStringLiteral("Framechuankou")), rtu);
    QCOMPARE(f.shown(QStringLiteral("Framewangkou")), !rtu);
    // Only the serial caption mentions the CRC, since Modbus TCP frames carry none.
    QCOMPARE(f.text(QStringLiteral("lbyc")),
             rtu ? QStringLiteral("寄存器地址或CRC校验错误") : QStringLiteral("寄存器地址错误"));
    QCOMPARE(f.shown(QStringLiteral("lbl(0)")), expected.notConnectedAtOpening);
    QCOMPARE(f.timer("Timerfs").interval(), rtu ? 300 : 100);
    QCOMPARE(f.timer("Timerjs").interval(), rtu ? expected.receiveIntervalDesign : 90);
    QCOMPARE(f.timer("Timercs").interval(), rtu ? 2000 : 1000);
    QCOMPARE(f.timer("Timerljcs").interval(), 1000);

    // Two controller ports; ZarnA's captions carry their own colons.
    const bool fullWidthColon = expected.model == &zarnA();
    const QStringList portCaptions{"Label9", "Label11", "Label13", "Label14"};
    // Only ZarnA's first caption has the full-width colon; its other three end in a plain one. On
    // the other models the baud rate captions have no colon.
    const QStringList texts = fullWidthColon ? QStringList{"串口1地址：", "串口1波特率:", "串口2地址:", "串口2波特率:"}
                                    : QStringList{"串口1地址:", "串口1波特率", "串口2地址:", "串口2波特率"};
    for (int i = 0; i < portCaptions.size(); ++i)
        QCOMPARE(f.text(portCaptions[i]), texts[i]);
    for (const char* name : {"LbC1ADR", "LBC1bps", "LbC2ADR", "LBC2bps"})
        QVERIFY(f.shown(QString::fromLatin1(name)));
    // A null control means the screen was built without it, which is stricter than being hidden.
    QVERIFY(!f.control(QStringLiteral("LbC3ADR")));
    QVERIFY(!f.control(QStringLiteral("LBC3bps")));

    // Relay buttons jdz(0) .. jdz(relays - 1) and no more.
    QVERIFY(!f.control(element(QStringLiteral("jdz"), expected.relays)));
    // With the check above this fixes the count: for ZarnB jdz(23) exists and jdz(24) does not.
    // Without relays the index would be -1, hence the condition.
    if (expected.relays > 0)
        QVERIFY(f.control(element(QStringLiteral("jdz"), expected.relays - 1)));
}

void SingleFunctionFramesTest::cycleWrapsAfterItsLastStep()
{
    QFETCH(int, screen);
    QFETCH(int, protocol);
    const FrameSettings& expected = Screens[screen];
    ScreenFixture f(ScreenFixture::Protocol(protocol), *expected.model);
    f.connectLink();
    const int last = protocol == ScreenFixture::Rtu ? expected.lastStepOverRtu : expected.lastStepOverTcp;
    // Nothing is answered here, so the steps advance on the ticks alone.
    for (int step = 1; step <= last; ++step) {
        // Counting around each tick shows that a step sends exactly one request.
        const std::size_t sent = f.requestCount();
        f.sendTick();
        QCOMPARE(int(f.state.stepInFlight), step);
        QCOMPARE(f.requestCount(), sent + 1);
    }
    // One tick past the last step must start the cycle again, which also catches a model with a
    // step too many.
    f.sendTick();
    QCOMPARE(int(f.state.stepInFlight), 1);
}

QTEST_MAIN(SingleFunctionFramesTest)
#include "tst_single_function_frames.moc"
