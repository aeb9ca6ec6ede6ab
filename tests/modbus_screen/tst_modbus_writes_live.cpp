// The generic screen's writes on the real serial port, TCP client and timers
// against a real Modbus slave, over TCP loopback and a pseudo-terminal pair:
// each kind of write as the slave receives it, byte for byte, and the value
// read back into the window.

#include "modbus_screen/ModbusScreen.h"

#include "tests/support/Frames.h"
#include "tests/support/Hex.h"
#include "tests/support/LiveLinks.h"
#include "tests/support/LivePlatform.h"
#include "tests/support/ModbusTestSlave.h"
#include "tests/support/ScreenFixture.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

using LiveScreen = BasicScreenFixture<LivePlatform, ModbusScreen>;

// Milliseconds, and only an upper bound: the QTRY macros go on as soon as their condition holds,
// so a generous value costs time only when a test fails.
constexpr int PollWait = 5000;
// Must match the list entry's text exactly, because holdingRegisters() looks the entry up by it.
const QString Holding = QStringLiteral("03保持寄存器");

// What the operator edits, which decides the function code expected on the wire: 5 for Coil, 6 for
// Decimal and Hex, 0x0F for Coils, 0x10 for Float and Registers.
enum class Kind { Coil, Decimal, Hex, Float, Coils, Registers };

// Builds the complete frame expected for a PDU. RTU puts station 1 in front and the CRC behind,
// and ignores tcpUnit. TCP puts the seven-byte header in front, with a zero transaction id; its
// length field counts the unit byte too, so a 5-byte PDU gives length 6 and a 12-byte frame. Only
// the low length byte is filled, which limits the PDU to 254 bytes.
Bytes request(bool rtu, std::uint8_t tcpUnit, const Bytes& pdu)
{
    if (rtu) {
        Bytes frame{1};
        frame.insert(frame.end(), pdu.begin(), pdu.end());
        return withCrc(frame);
    }
    Bytes frame{0, 0, 0, 0, 0, static_cast<std::uint8_t>(pdu.size() + 1), tcpUnit};
    frame.insert(frame.end(), pdu.begin(), pdu.end());
    return frame;
}

// Over TCP each request carries a transaction id of its own; the rest is as staged.
bool received(const ModbusTestSlave& slave, bool rtu, const Bytes& expected)
{
    // Each request is taken by value, so blanking its id changes a copy and not the slave's
    // record.
    for (Bytes request : slave.requests()) {
        if (!rtu && request.size() >= 2)
            request[0] = request[1] = 0;
        // One match anywhere in the record is enough. Polls before or after the write don't
        // matter, but a write sent twice would pass as well.
        if (request == expected)
            return true;
    }
    return false;
}

// The register dialog's value, typed over the preset, and "修改".
void typeRegisterValue(const QString& typed)
{
    // By default a failed QVERIFY returns from this helper only; the calling test carries on with
    // the failure already recorded.
    auto* box = controlIn<QLineEdit>("formxiugaidg", QStringLiteral("Text1"));
    QVERIFY(box);
    // Without the selection the keystrokes would be inserted into the preset text instead of
    // replacing it.
    box->selectAll();
    QTest::keyClicks(box, typed);
    clickIn("formxiugaidg", "cmdxiugai");
}

// Form1516's block, then its "确定".
void chooseBlock(const char* first, const char* count)
{
    // The first field counts from 1 while the frame counts from 0: "3" here becomes address 2 in
    // the request.
    controlIn<QLineEdit>("Form1516", QStringLiteral("Text2"))->setText(QString::fromLatin1(first));
    controlIn<QLineEdit>("Form1516", QStringLiteral("Text3"))->setText(QString::fromLatin1(count));
    clickIn("Form1516", "CmdOK");
}

void holdingRegisters(LiveScreen& f)
{
    // Setting the index from code doesn't emit activated(), which Qt keeps for a choice made by
    // the user, so the signal is emitted by hand.
    auto* list = f.control<QComboBox>(QStringLiteral("Cbgnm1"));
    list->setCurrentIndex(list->findText(Holding));
    emit list->activated(list->currentIndex());
}

}  // namespace

// Lets Kind travel through the QVariant-based test table. The macro specialises a global Qt
// template and so has to stand outside the namespace.
Q_DECLARE_METATYPE(Kind)

class ModbusWritesLiveTest : public QObject {
    Q_OBJECT
private slots:
    void writeIsSentAndReadBack_data()
    {
        QTest::addColumn<bool>("rtu");
        QTest::addColumn<Kind>("kind");
        const std::pair<Kind, const char*> kinds[] = {
            {Kind::Coil, "single coil"},           {Kind::Decimal, "register, decimal"},
            {Kind::Hex, "register, hex"},          {Kind::Float, "float"},
            {Kind::Coils, "multiple coils"},       {Kind::Registers, "multiple registers"},
        };
        // Six kinds over two links give twelve rows.
        for (const auto& [kind, name] : kinds) {
            QTest::addRow("%s / RTU", name) << true << kind;
            QTest::addRow("%s / TCP", name) << false << kind;
        }
    }

    void writeIsSentAndReadBack()
    {
        QFETCH(bool, rtu);
        QFETCH(Kind, kind);
        std::unique_ptr<ModbusTestSlave> slave = rtu ? std::make_unique<ModbusTestSlave>(ModbusTestSlave::Rtu{1})
                                                      : std::make_unique<ModbusTestSlave>(ModbusTestSlave::Tcp{});
        // A known value in register 2 shows that the window has really read the slave: the
        // decimal, hex and block cases wait for this 7 before they edit.
        slave->setHoldingRegister(2, 7);
        LiveScreen f(rtu ? LiveScreen::Rtu : LiveScreen::Tcp);
        // The coil kinds use the list as the screen starts with it; the others need holding
        // registers, and the format is picked before the link opens.
        if (kind != Kind::Coil && kind != Kind::Coils)
            holdingRegisters(f);
        if (kind == Kind::Hex)
            f.click(QStringLiteral("Opt16"));
        if (kind == Kind::Float)
            f.click(QStringLiteral("Opfuds"));
        connectToSlave(f, *slave);
        // Two requests show that polling is under way, so the write has to find its place among
        // running reads.
        QTRY_VERIFY_WITH_TIMEOUT(slave->requestCount() >= 2, PollWait);

        switch (kind) {
        case Kind::Coil:
            f.doubleClick(QStringLiteral("lbDO1(3)"));
            QVERIFY(controlIn<QRadioButton>("Formdoxg", QStringLiteral("OptOFF"))->isChecked());
            clickIn("Formdoxg", "OptON");
            clickIn("Formdoxg", "cmdxg");
            // Function 5, coil address 3, and 0xFF00, the protocol's value for "on".
            QTRY_VERIFY_WITH_TIMEOUT(received(*slave, rtu, request(rtu, 1, {5, 0, 3, 0xFF, 0})), PollWait);
            QVERIFY(slave->coil(3));
            QTRY_VERIFY_WITH_TIMEOUT(f.lit(QStringLiteral("zsd1(3)")), PollWait);
            break;
        case Kind::Decimal:
            QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("xs1(2)")), QStringLiteral("7"), PollWait);
            f.doubleClick(QStringLiteral("xs1(2)"));
            typeRegisterValue(QStringLiteral("-2"));
            // -2 travels as two's complement: 65536 - 2 = 65534 = 0xFFFE.
            QTRY_VERIFY_WITH_TIMEOUT(received(*slave, rtu, request(rtu, 1, {6, 0, 2, 0xFF, 0xFE})), PollWait);
            QCOMPARE(slave->holdingRegister(2), 0xFFFE);
            QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("xs1(2)")), QStringLiteral("-2"), PollWait);
            break;
        case Kind::Hex:
            QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("xs1(2)")), QStringLiteral("0007H"), PollWait);
            f.doubleClick(QStringLiteral("xs1(2)"));
            typeRegisterValue(QStringLiteral("abcd"));
            QTRY_VERIFY_WITH_TIMEOUT(received(*slave, rtu, request(rtu, 1, {6, 0, 2, 0xAB, 0xCD})), PollWait);
            // Typed in lower case without a suffix, the value comes back as four upper-case digits
            // with an H.
            QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("xs1(2)")), QStringLiteral("ABCDH"), PollWait);
            break;
        case Kind::Float:
            f.doubleClick(QStringLiteral("xs1(2)"));
            typeRegisterValue(QStringLiteral("1.5"));
            // Low half first; over TCP to the unit of the station box.
            QTRY_VERIFY_WITH_TIMEOUT(received(*slave, rtu, request(rtu, 1, {0x10, 0, 2, 0, 2, 4, 0, 0, 0x3F, 0xC0})),
                                     PollWait);
            // 1.5 is 0x3FC00000 as a float, so register 2 takes the low half 0x0000 and register 3
            // the high half 0x3FC0.
            QCOMPARE(slave->holdingRegister(3), 0x3FC0);
            QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("xs1(2)")), QStringLiteral("1.5"), PollWait);
            break;
        case Kind::Coils:
            // With this box ticked the double click leads to the block editor instead of the
            // single coil's dialog; the block comes from Form1516, not from the lamp clicked.
            f.control<QCheckBox>(QStringLiteral("Chk15"))->setChecked(true);
            f.doubleClick(QStringLiteral("lbDO1(0)"));
            chooseBlock("3", "10");
            clickIn("Form15", "Opton(0)");
            clickIn("Form15", "Opton(9)");
            clickIn("Form15", "Command1");
            // Ten coils need two data bytes, lowest bit first. Opton(0) is bit 0 of the first
            // byte, coil 2; Opton(9) is bit 1 of the second, coil 2 + 9 = 11.
            QTRY_VERIFY_WITH_TIMEOUT(received(*slave, rtu, request(rtu, 1, {0x0F, 0, 2, 0, 10, 2, 0x01, 0x02})), PollWait);
            QVERIFY(slave->coil(2) && slave->coil(11) && !slave->coil(3));
            QTRY_VERIFY_WITH_TIMEOUT(f.lit(QStringLiteral("zsd1(2)")) && f.lit(QStringLiteral("zsd1(11)")), PollWait);
            QVERIFY(!f.lit(QStringLiteral("zsd1(3)")));
            break;
        case Kind::Registers:
            // The editor's first row is preset from this label, so the 7 must be on show before
            // the editor opens.
            QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("xs1(2)")), QStringLiteral("7"), PollWait);
            f.control<QCheckBox>(QStringLiteral("Chk16"))->setChecked(true);
            f.doubleClick(QStringLiteral("xs1(0)"));
            chooseBlock("3", "3");
            QCOMPARE(controlIn<QLineEdit>("Form16", QStringLiteral("Textjcq(0)"))->text(), QStringLiteral("7"));
            controlIn<QLineEdit>("Form16", QStringLiteral("Textjcq(1)"))->setText(QStringLiteral("100"));
            controlIn<QLineEdit>("Form16", QStringLiteral("Textjcq(2)"))->setText(QStringLiteral("-1"));
            clickIn("Form16", "Command1");
            // Three registers from address 2, six bytes: the untouched preset 7, then 100, then -1
            // as 0xFFFF.
            QTRY_VERIFY_WITH_TIMEOUT(
                received(*slave, rtu, request(rtu, 1, {0x10, 0, 2, 0, 3, 6, 0, 7, 0, 100, 0xFF, 0xFF})), PollWait);
            QCOMPARE(slave->holdingRegister(4), 0xFFFF);
            QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("xs1(4)")), QStringLiteral("-1"), PollWait);
            // Compared without waiting, which relies on register 3 being on show by the time
            // register 4 is.
            QCOMPARE(f.text(QStringLiteral("xs1(3)")), QStringLiteral("100"));
            break;
        }
        QVERIFY(f.screen->isEnabled());
        QVERIFY(f.platform.recordedMessages.texts.isEmpty());
    }

    void presetsReadTheFormatJustChosen_data()
    {
        QTest::addColumn<bool>("rtu");
        QTest::newRow("RTU") << true;
        QTest::newRow("TCP") << false;
    }

    // The editors preset their rows from the value labels: right after a
    // change of format, before any reply, the labels already read in it.
    void presetsReadTheFormatJustChosen()
    {
        QFETCH(bool, rtu);
        std::unique_ptr<ModbusTestSlave> slave = rtu ? std::make_unique<ModbusTestSlave>(ModbusTestSlave::Rtu{1})
                                                      : std::make_unique<ModbusTestSlave>(ModbusTestSlave::Tcp{});
        // Each value reads differently in decimal and hex, 17 against 0011H for instance, so a
        // label left in the old format can't pass.
        const std::uint16_t values[] = {10, 17, 24, 31, 38};
        for (int i = 0; i < 5; ++i)
            slave->setHoldingRegister(i, values[i]);
        LiveScreen f(rtu ? LiveScreen::Rtu : LiveScreen::Tcp);
        holdingRegisters(f);
        f.control<QLineEdit>(QStringLiteral("Textcd1"))->setText(QStringLiteral("5"));
        connectToSlave(f, *slave);
        QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("xs1(4)")), QStringLiteral("38"), PollWait);

        // From here on the slave answers nothing, so no reply shows the values
        // again; once it has taken three more requests none is on its way.
        const int answered = slave->requestCount();
        slave->misbehave(ModbusTestSlave::Fault::noReply(), 1000);
        QTRY_VERIFY_WITH_TIMEOUT(slave->requestCount() >= answered + 3, PollWait);

        f.click(QStringLiteral("Opt16"));
        const QStringList hex{"000AH", "0011H", "0018H", "001FH", "0026H"};
        // Plain comparisons with no waiting: the labels must have changed by the time the click
        // returns.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(f.text(element(QStringLiteral("xs1"), i)), hex[i]);
        f.control<QCheckBox>(QStringLiteral("Chk16"))->setChecked(true);
        f.doubleClick(QStringLiteral("xs1(0)"));
        chooseBlock("1", "5");
        // Only the last row is edited; the other four go out as preset. A row still reading 17 in
        // decimal would be sent as 0x17, where the frame below wants 0x11.
        controlIn<QLineEdit>("Form16", QStringLiteral("Textjcq(4)"))->setText(QStringLiteral("ABCD"));
        clickIn("Form16", "Command1");
        QTRY_VERIFY_WITH_TIMEOUT(
            received(*slave, rtu,
                     request(rtu, 1, {0x10, 0, 0, 0, 5, 10, 0, 0x0A, 0, 0x11, 0, 0x18, 0, 0x1F, 0xAB, 0xCD})),
            PollWait);

        f.click(QStringLiteral("Opt10u"));
        QCOMPARE(f.text(QStringLiteral("xs1(1)")), QStringLiteral("17"));
        // Unticked again, so that the double click opens the single register's dialog.
        f.control<QCheckBox>(QStringLiteral("Chk16"))->setChecked(false);
        f.doubleClick(QStringLiteral("xs1(1)"));
        QCOMPARE(controlIn<QLineEdit>("formxiugaidg", QStringLiteral("Text1"))->text(), QStringLiteral("17"));
        // Sent without typing, so the frame proves the preset itself: 17 must go out as 0x11.
        clickIn("formxiugaidg", "cmdxiugai");
        QTRY_VERIFY_WITH_TIMEOUT(received(*slave, rtu, request(rtu, 1, {6, 0, 1, 0, 0x11})), PollWait);
        QVERIFY(f.screen->isEnabled());
    }

    // A gateway that refuses a coil write 350 ms late, after the screen's
    // next reads went out: the operator is told once, and polling goes on.
    void tcpLateRefusalOfWriteIsTold()
    {
        ModbusTestSlave slave{ModbusTestSlave::Tcp{}};
        // Only function 5 is refused, so the reads around the write are still answered.
        slave.misbehaveOn(5, ModbusTestSlave::Fault::exception(2).late(350));
        LiveScreen f(LiveScreen::Tcp);
        connectTcp(f, slave);
        QTRY_VERIFY_WITH_TIMEOUT(slave.requestCount() >= 2, PollWait);

        f.doubleClick(QStringLiteral("lbDO1(3)"));
        clickIn("Formdoxg", "OptON");
        clickIn("Formdoxg", "cmdxg");
        const QStringList refused{QStringLiteral("写入被拒绝，异常码: 02")};
        // The whole list is compared, so a second message would fail here just as a missing one
        // does.
        QTRY_COMPARE_WITH_TIMEOUT(f.platform.recordedMessages.texts, refused, PollWait);
        QVERIFY(!slave.coil(3));
        const int seen = slave.requestCount();
        // Ten further requests show that polling survived the refusal and leave time for a
        // repeated message to turn up before the list is compared again.
        QTRY_VERIFY_WITH_TIMEOUT(slave.requestCount() >= seen + 10, PollWait);
        QCOMPARE(f.platform.recordedMessages.texts, refused);
        QVERIFY(f.lit(QStringLiteral("Shape2")));
        QVERIFY(!f.lit(QStringLiteral("zsd1(3)")));
    }
};

QTEST_MAIN(ModbusWritesLiveTest)
#include "tst_modbus_writes_live.moc"
