// The ZarnF model: what its screen shows of each reply, and its own editors.

#include "tests/support/ScreenFixture.h"

#include "devices/Models.h"

#include <QApplication>
#include <QRadioButton>

// Puts the ZarnF model on a test screen and checks what one reply at a time does to it. Each test
// builds its own fixture; those that need data connect the link, poll until a given step is in
// flight, hand over a reply and then read labels and lamps. The step matters because a reply that
// belongs to another step is not decoded: 2 takes the port block with the analog outputs, 5 the
// inputs, 6 the relays and 7 the analog inputs.
Q_DECLARE_METATYPE(Bytes)

class ZarnFTest : public QObject {
    Q_OBJECT
private slots:
    void captionsWhenOpened();
    // Qt Test pairs this with digitalInputs() by the _data suffix and runs that test once for each
    // row added here.
    void digitalInputs_data();
    void digitalInputs();
    void relayStates();
    void analogInputs_data();
    void analogInputs();
    void analogOutputsAndRanges_data();
    void analogOutputsAndRanges();
    void lateReplyOfAnotherStepChangesNothing();
    void rangeEditorPreselectsAndWrites();
};

void ZarnFTest::captionsWhenOpened()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    const QStringList inputs = {"I0.0", "I0.1", "I0.2", "I0.3", "I0.4", "I0.5", "I0.6", "I0.7",
                                "I1.0", "I1.1", "I1.2", "I1.3"};
    for (int i = 0; i < 12; ++i)
        QCOMPARE(f.text(element(QStringLiteral("Label4"), i)), inputs[i]);
    for (int i = 0; i < 8; ++i) {
        // Label4 is one array for three groups: 0 to 11 are inputs, 12 to 19 relays and 20 to 27
        // analog inputs, hence the offsets.
        QCOMPARE(f.text(element(QStringLiteral("Label4"), 12 + i)), QStringLiteral("Q0.%1").arg(i));
        QCOMPARE(f.text(element(QStringLiteral("Label4"), 20 + i)), QStringLiteral("AI0%1").arg(i));
        QCOMPARE(f.text(element(QStringLiteral("jdz"), i)), QString());
        QCOMPARE(f.text(element(QStringLiteral("LBAI"), i)), QStringLiteral("0"));
    }
    QCOMPARE(f.text(QStringLiteral("LBAO1")), QStringLiteral("0"));
    QCOMPARE(f.text(QStringLiteral("LBAOSZ1")), QStringLiteral("电流"));
    QCOMPARE(f.text(QStringLiteral("LBAOSZ2")), QStringLiteral("电流"));
    // The text names the opposite state: index 0, relay off, offers 置1, and index 1, relay on,
    // offers 置0.
    QCOMPARE(f.state.codeTexts[0], QStringLiteral("置1"));
    QCOMPARE(f.state.codeTexts[1], QStringLiteral("置0"));
}

void ZarnFTest::digitalInputs_data()
{
    QTest::addColumn<Bytes>("data");
    QTest::addColumn<QList<int>>("litLamps");
    // Bits count from the lowest: 0x81 lights lamps 0 and 7, and 0x0F in the second byte lights 8
    // to 11.
    QTest::newRow("81 0F") << Bytes{0x81, 0x0F} << QList<int>{0, 7, 8, 9, 10, 11};
    QTest::newRow("00 F0: high bits of byte 1 ignored") << Bytes{0x00, 0xF0} << QList<int>{};
}

void ZarnFTest::digitalInputs()
{
    QFETCH(Bytes, data);
    QFETCH(QList<int>, litLamps);
    ScreenFixture f(ScreenFixture::Rtu, zarnF());
    f.connectLink();
    f.pollTo(5);
    f.reply(readReply(2, data));
    for (int i = 0; i < 12; ++i)
        QCOMPARE(f.lit(element(QStringLiteral("DI"), i)), litLamps.contains(i));
}

void ZarnFTest::relayStates()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    f.connectLink();
    f.pollTo(6);
    // 0x05 has bits 0 and 2 set, so relays 0 and 2 are on.
    f.reply(readReply(1, {0x05}));
    for (int i = 0; i < 8; ++i) {
        const bool on = i == 0 || i == 2;
        QCOMPARE(f.lit(element(QStringLiteral("Shapejdz"), i)), on);
        QCOMPARE(f.text(element(QStringLiteral("jdz"), i)), on ? QStringLiteral("置0") : QStringLiteral("置1"));
    }
}

void ZarnFTest::analogInputs_data()
{
    addBothProtocols();
}

void ZarnFTest::analogInputs()
{
    QFETCH(int, protocol);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnF());
    f.connectLink();
    f.pollTo(7);
    // Eight words, high byte first, shown as signed 16 bit numbers: FF FE gives -2, 80 00 gives
    // -32768 and 12 34 gives 4660.
    f.reply(readReply(4, {0, 1, 0xFF, 0xFE, 0x7F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x34}));
    const QStringList shown = {"1", "-2", "32767", "-32768", "0", "0", "0", "4660"};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(f.text(element(QStringLiteral("LBAI"), i)), shown[i]);
}

void ZarnFTest::analogOutputsAndRanges_data()
{
    addBothProtocols();
}

void ZarnFTest::analogOutputsAndRanges()
{
    QFETCH(int, protocol);
    ScreenFixture f(ScreenFixture::Protocol(protocol), zarnF());
    f.connectLink();
    // Builds a port block of 20 words that is zero but for the last four: the two output values at
    // bytes 32 to 35 and their ranges at bytes 36 to 39.
    const auto portBlock = [](unsigned ao0, unsigned ao1, unsigned range0, unsigned range1) {
        Bytes data(40, 0);
        const unsigned values[] = {ao0, ao1, range0, range1};
        for (int k = 0; k < 4; ++k) {
            data[32 + 2 * k] = std::uint8_t(values[k] >> 8);
            data[33 + 2 * k] = std::uint8_t(values[k]);
        }
        return readReply(3, data);
    };
    f.pollTo(2);
    f.reply(portBlock(65535, 32768, 1, 0));
    QCOMPARE(f.text(QStringLiteral("LBAO1")), QStringLiteral("-1"));
    QCOMPARE(f.text(QStringLiteral("LBAO2")), QStringLiteral("-32768"));
    QCOMPARE(f.text(QStringLiteral("LBAOSZ1")), QStringLiteral("电压"));
    QCOMPARE(f.text(QStringLiteral("LBAOSZ2")), QStringLiteral("电流"));

    // A range value other than 0 and 1 leaves the label as it was.
    f.pollTo(2);
    // The second range goes from 0 to 1 in this same reply, so its changed label proves that the
    // reply was decoded and just the value 2 passed over.
    f.reply(portBlock(7, 8, 2, 1));
    QCOMPARE(f.text(QStringLiteral("LBAO1")), QStringLiteral("7"));
    QCOMPARE(f.text(QStringLiteral("LBAOSZ1")), QStringLiteral("电压"));
    QCOMPARE(f.text(QStringLiteral("LBAOSZ2")), QStringLiteral("电压"));
}

void ZarnFTest::lateReplyOfAnotherStepChangesNothing()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    f.connectLink();
    f.pollTo(1);
    // Sixteen bytes with function 4 would fit step 7, but step 1 is in flight. If they were
    // decoded, LBAI(0) would show 0x1111, which is 4369.
    f.reply(readReply(4, Bytes(16, 0x11)));
    QCOMPARE(f.text(QStringLiteral("LBAI(0)")), QStringLiteral("0"));
    QCOMPARE(f.text(QStringLiteral("Labelsj(0)")), QStringLiteral("0"));
}

void ZarnFTest::rangeEditorPreselectsAndWrites()
{
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    f.connectLink();
    f.pollTo(2);
    Bytes data(40, 0);
    data[39] = 1;  // AO1 range: voltage
    f.reply(readReply(3, data));
    QCOMPARE(f.text(QStringLiteral("LBAOSZ2")), QStringLiteral("电压"));

    f.doubleClick(QStringLiteral("LBAOSZ2"));
    QWidget* dialog = visibleWindow("AOpeizhi");
    QVERIFY(dialog);
    QVERIFY(!f.screen->isEnabled());
    // Optu stands for voltage and is preselected from the range 1 that was just read.
    QVERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("Optu"))->isChecked());
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("AO1输出配置选择"));
    QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("Opti")), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("UIxiugai")), Qt::LeftButton);
    QTRY_VERIFY(!visibleWindow("AOpeizhi"));
    QVERIFY(f.screen->isEnabled());

    f.sendTick();
    // Transaction 3, protocol 0, six bytes to follow, then unit 1, function 6, register 45 and
    // value 0 for current. Register 45 is the word at bytes 38 and 39 of the port block.
    QCOMPARE(f.lastRequest(), (Bytes{0, 3, 0, 0, 0, 6, 1, 6, 0, 45, 0, 0}));
    f.sendTick();
    // Step 2 comes right after the write, so the changed range is read back from the device.
    QCOMPARE(int(f.state.stepInFlight), 2);
}

// The moc output is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ZarnFTest)
#include "tst_zarnf.moc"
