// The models with mode and type words on the real serial port, TCP client
// and timers against a real Modbus slave: the whole cycle as the slave
// records it, one value of every step on the screen, and a mode or type
// change written back and read.

#include "ModeEditing.h"

#include "tests/support/LivePlatform.h"
#include "tests/support/ModbusTestSlave.h"

#include "devices/Models.h"

#include <memory>

namespace {

using LiveScreen = BasicScreenFixture<LivePlatform>;

// Upper limit in milliseconds for each wait on the live link. The QTRY macros go on as soon as
// their condition holds, so only a failing run spends the whole time.
constexpr int PollWait = 5000;

// One read request of the polling cycle, in the order it goes on the wire. The function code picks
// the table: 1 coils, 2 discrete inputs, 3 holding registers, 4 input registers.
struct Read {
    std::uint8_t functionCode;
    std::uint16_t start;
    std::uint16_t quantity;
};

// Over TCP the link's n-th request carries transaction id n.
Bytes request(const LiveScreen& f, const Read& read, std::uint16_t transactionId)
{
    // Modbus sends each 16-bit field high byte first: {3, 101, 17} becomes 03 00 65 00 11.
    const Bytes pdu{read.functionCode, std::uint8_t(read.start >> 8), std::uint8_t(read.start & 0xFF),
                    std::uint8_t(read.quantity >> 8), std::uint8_t(read.quantity & 0xFF)};
    // The serial prefix is station 1 alone. The TCP prefix is two bytes of transaction id, two of
    // protocol id, the length 6 (the unit byte and the five bytes of the request) and unit 1.
    Bytes frame = f.state.isRtu() ? Bytes{1} : Bytes{0, 0, 0, 0, 0, 6, 1};
    frame.insert(frame.end(), pdu.begin(), pdu.end());
    // The CRC covers station and request together, so it can be added only once the frame is
    // whole.
    return f.state.isRtu() ? withCrc(frame) : withTransactionId(frame, transactionId);
}

// Void, like the other helpers that check, because QVERIFY and QCOMPARE leave the enclosing
// function with a bare return.
void connectTo(LiveScreen& f, const ModbusTestSlave& slave)
{
    if (f.state.isRtu()) {
        // The mapping has to exist before the click, which opens the port.
        QVERIFY(f.platform.mapPort(1, slave.devicePath()));
        f.click(QStringLiteral("cmdopencom"));
    } else {
        f.control<QLineEdit>(QStringLiteral("Tip"))->setText(QStringLiteral("127.0.0.1"));
        // The slave says which port it listens on, so the screen has to be told before the click
        // starts connecting.
        f.screen->setTcpPort(slave.port());
        f.click(QStringLiteral("lianjie"));
    }
}

// The slave receives the cycle in order, then step 1 again.
void expectCycle(const LiveScreen& f, const ModbusTestSlave& slave, std::vector<Read> cycle)
{
    // The copy taken by value gets the first read once more, so a cycle of 7 reads is checked over
    // 8 requests. The last one shows that polling wraps to step 1 and adds no further step.
    cycle.push_back(cycle.front());
    // At least, not exactly, that many: polling goes on while the test waits, and later requests
    // are not compared.
    QTRY_VERIFY_WITH_TIMEOUT(slave.requestCount() >= int(cycle.size()), PollWait);
    const std::vector<Bytes> sent = slave.requests();
    for (std::size_t i = 0; i < cycle.size(); ++i)
        QCOMPARE(hexOf(sent[i]), hexOf(request(f, cycle[i], std::uint16_t(i + 1))));
}

// Switches a channel through its mode or type editor: `option` of the dialog
// it opens, then Enter ("修改"). The controller's register changes, and the
// screen reads it back.
void changeMode(LiveScreen& f, const ModbusTestSlave& slave, const QString& label, const char* option,
                int address, std::uint16_t written, const QString& shown)
{
    // The editor writes a whole word back and refuses until that word has been read, so the
    // double-click waits until the label has left "0".
    QTRY_VERIFY_WITH_TIMEOUT(f.text(label) != QStringLiteral("0"), PollWait);
    f.doubleClick(label);
    QWidget* dialog = openWriteDialog();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->findChild<QRadioButton*>(QString::fromLatin1(option)), Qt::LeftButton);
    QTest::keyClick(dialog, Qt::Key_Return);
    // The controller comes first, then the label: the screen can show the new word only after a
    // later poll has read it back.
    QTRY_COMPARE_WITH_TIMEOUT(slave.holdingRegister(address), written, PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(label), shown, PollWait);
    // A refusal or an error would have left a message here.
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

// What the controller holds besides zeros.
struct Held {
    // The four Modbus tables. Each has its own addresses, so Holding 13 and DiscreteInput 13 are
    // different things.
    enum Kind { Holding, Input, Coil, DiscreteInput };
    Kind kind;
    int address;
    // For coils and discrete inputs, any value but 0 means on.
    std::uint16_t value;
};

// Has to run before the screen connects, or the first poll could read zeros.
void hold(ModbusTestSlave& slave, const std::vector<Held>& values)
{
    for (const Held& held : values) {
        switch (held.kind) {
        case Held::Holding:
            slave.setHoldingRegister(held.address, held.value);
            break;
        case Held::Input:
            slave.setInputRegister(held.address, held.value);
            break;
        case Held::Coil:
            slave.setCoil(held.address, held.value != 0);
            break;
        case Held::DiscreteInput:
            slave.setDiscreteInput(held.address, held.value != 0);
            break;
        }
    }
}

// A control and what it shows; "lit" for a lamp that is lit.
struct Shown {
    QString control;
    QString text;
};

// The arguments changeMode() takes after the screen and the slave.
struct ModeChange {
    QString label;
    const char* option;
    int address;
    // The whole register after the change, not just the field. On ZarnE channel 13 is nibble 1 of
    // register 107, so choosing code 8 turns 0x1264 into 0x1284 and leaves the other three nibbles
    // alone.
    std::uint16_t written;
    QString shown = QStringLiteral("电压");
};

// One data row: what the slave holds, what the screen must ask for, what it must then show, and
// the one edit made at the end.
struct LiveRun {
    const ModelDescriptor* model;
    LiveScreen::Protocol protocol;
    std::vector<Held> held;
    std::vector<Read> cycle;
    std::vector<Shown> shown;
    ModeChange change;
};

}  // namespace

// Lets QTest store a LiveRun in a data column. The macro specialises a Qt template, so it stands
// outside the anonymous namespace.
Q_DECLARE_METATYPE(LiveRun)

class ModeModelsLiveTest : public QObject {
    Q_OBJECT
private slots:
    void cycleValuesAndModeChange_data();
    void cycleValuesAndModeChange();
};

void ModeModelsLiveTest::cycleValuesAndModeChange_data()
{
    QTest::addColumn<LiveRun>("run");
    // Registers every model reads in steps 1 to 4.
    const std::vector<Held> common = {
        {Held::Holding, 2, 103}, {Held::Holding, 26, 7}, {Held::Holding, 101, 0xD007}, {Held::Holding, 80, 192}};
    // Takes the model's own values by copy and appends the shared ones, so each row lists only
    // what is particular to its model.
    const auto with = [&](std::vector<Held> own) {
        own.insert(own.end(), common.begin(), common.end());
        return own;
    };
    const std::vector<Shown> commonShown = {{QStringLiteral("Labelsj(0)"), QStringLiteral("103")},
                                            {QStringLiteral("LbC1ADR"), QStringLiteral("7")},
                                            {QStringLiteral("LBC1bps"), QStringLiteral("19200,EVEN,8,1")},
                                            {QStringLiteral("LabelIP(0)"), QStringLiteral("192")}};
    const auto plus = [&](std::vector<Shown> own) {
        own.insert(own.end(), commonShown.begin(), commonShown.end());
        return own;
    };

    // Values are signed: 0xFFFF in register 43 shows as -1 and 0xFF38 in input register 11 as
    // -200. Mode words hold one bit per channel, set for voltage: 0xF005 has bit 2 set and bit 3
    // clear. Switching output 2 sets bit 2 of register 117, so 0x0011 becomes 0x0015.
    QTest::newRow("ZarnG over TCP") << LiveRun{
        &zarnG(), LiveScreen::Tcp,
        with({{Held::Holding, 43, 0xFFFF}, {Held::Holding, 104, 0xF005}, {Held::Holding, 117, 0x0011},
              {Held::DiscreteInput, 13, 1}, {Held::Coil, 5, 1}, {Held::Input, 11, 0xFF38}}),
        {{3, 2, 7}, {3, 26, 20}, {3, 101, 17}, {3, 80, 16}, {2, 0, 14}, {1, 0, 6}, {4, 0, 12}},
        plus({{"LBAO1(1)", "-1"}, {"Label5(2)", "电压"}, {"Label5(3)", "电流"}, {"DI(13)", "lit"},
              {"jdz(5)", "置0"}, {"LBAI(11)", "-200"}}),
        {QStringLiteral("LBAOSZ1(2)"), "Optu", 117, 0x0015}};
    // The high byte of the mode word goes back as the controller holds it.
    QTest::newRow("ZarnH over RTU") << LiveRun{
        &zarnH(), LiveScreen::Rtu,
        with({{Held::Holding, 112, 0xFFA5}, {Held::DiscreteInput, 7, 1}, {Held::Coil, 3, 1},
              {Held::Input, 8, 0xFF38}}),
        {{3, 2, 7}, {3, 26, 3}, {3, 101, 12}, {3, 80, 16}, {2, 0, 8}, {1, 0, 4}, {4, 0, 12}},
        plus({{"Label5(7)", "电压"}, {"Label5(1)", "电流"}, {"DI(7)", "lit"}, {"jdz(3)", "置0"},
              {"LBAI(8)", "-200"}}),
        {QStringLiteral("Label5(1)"), "Optu", 112, 0xFFA7}};
    // The modes of 32 channels fill two registers, 104 for channels 0 to 15 and 105 for 16 to 31.
    // Channel 20 is therefore bit 4 of register 105, and 0x8000 becomes 0x8010. Channel 31 is bit
    // 15 there, which is why it starts as voltage.
    QTest::newRow("ZarnC over RTU") << LiveRun{
        &zarnC(), LiveScreen::Rtu,
        with({{Held::Holding, 104, 0x0005}, {Held::Holding, 105, 0x8000}, {Held::Input, 31, 0x8000}}),
        {{3, 2, 7}, {3, 26, 3}, {3, 101, 5}, {3, 80, 16}, {4, 0, 32}},
        plus({{"Label5(31)", "电压"}, {"Label5(2)", "电压"}, {"Label5(1)", "电流"}, {"LBAI(31)", "-32768"}}),
        {QStringLiteral("Label5(20)"), "Optu", 105, 0x8010}};
    // Channel 13 is bit 13, so 0x8001 becomes 0xA001. The outputs are read last, from register 56:
    // LBAO1(7) shows register 63.
    QTest::newRow("ZarnK over TCP") << LiveRun{
        &zarnK(), LiveScreen::Tcp,
        with({{Held::Holding, 104, 0x8001}, {Held::Holding, 63, 0xFFFF}, {Held::Input, 15, 0x7FFF}}),
        {{3, 2, 7}, {3, 26, 3}, {3, 101, 4}, {3, 80, 16}, {4, 0, 16}, {3, 56, 8}},
        plus({{"Label5(15)", "电压"}, {"Label5(13)", "电流"}, {"LBAI(15)", "32767"}, {"LBAO1(7)", "-1"}}),
        {QStringLiteral("Label5(13)"), "Optu", 104, 0xA001}};
    // Over a serial line the 34 input registers come in two replies.
    QTest::newRow("ZarnE over RTU") << LiveRun{
        &zarnE(), LiveScreen::Rtu,
        with({{Held::Holding, 107, 0x1264}, {Held::Input, 0, 0x00FD}, {Held::Input, 17, 0xFFF6},
              {Held::Input, 33, 0x7FFF}}),
        {{3, 2, 7}, {3, 26, 3}, {3, 101, 7}, {3, 80, 16}, {4, 0, 18}, {4, 18, 16}},
        plus({{"Label5(13)", "S"}, {"Label5(12)", "E"}, {"LBAI(0)", "253"}, {"LBAI(33)", "-10"},
              {"LBAI(31)", "32767"}}),
        {QStringLiteral("Label5(13)"), "Optrdoxh(7)", 107, 0x1284, QStringLiteral("N")}};
}

void ModeModelsLiveTest::cycleValuesAndModeChange()
{
    QFETCH(LiveRun, run);
    // Declared before the screen and so destroyed after it: the link never outlives its slave.
    std::unique_ptr<ModbusTestSlave> slave =
        run.protocol == LiveScreen::Rtu ? std::make_unique<ModbusTestSlave>(ModbusTestSlave::Rtu{1})
                                        : std::make_unique<ModbusTestSlave>(ModbusTestSlave::Tcp{});
    hold(*slave, run.held);
    LiveScreen f(run.protocol, *run.model);
    // Declared after the screen, so it goes first at the end of the test, also when a failed check
    // returns early.
    const DialogsClosedAtEnd closeDialogs;
    connectTo(f, *slave);

    // Has to come before changeMode(), whose write would otherwise stand among the recorded
    // requests and shift the transaction ids.
    expectCycle(f, *slave, run.cycle);
    // expectCycle() waits for requests, not for their replies to be painted, so each value gets a
    // wait of its own.
    for (const Shown& shown : run.shown) {
        if (shown.text == QLatin1String("lit"))
            QTRY_VERIFY_WITH_TIMEOUT(f.lit(shown.control), PollWait);
        else
            QTRY_COMPARE_WITH_TIMEOUT(f.text(shown.control), shown.text, PollWait);
    }
    changeMode(f, *slave, run.change.label, run.change.option, run.change.address, run.change.written,
               run.change.shown);
}

QTEST_MAIN(ModeModelsLiveTest)
#include "tst_mode_models_live.moc"
