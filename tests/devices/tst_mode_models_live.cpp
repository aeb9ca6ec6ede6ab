// The models with mode and type words on the real serial port, TCP client
// and timers against a real Modbus slave: the whole cycle as the slave
// records it, one value of every step on the screen, and a mode or type
// change written back and read.

#include "ModeEditing.h"

#include "tests/support/LivePlatform.h"
#include "tests/support/ModbusTestSlave.h"

#include "devices/Models.h"

namespace {

using LiveScreen = BasicScreenFixture<LivePlatform>;

constexpr int PollWait = 5000;

struct Read {
    std::uint8_t functionCode;
    std::uint16_t start;
    std::uint16_t quantity;
};

Bytes request(const LiveScreen& f, const Read& read)
{
    const Bytes pdu{read.functionCode, std::uint8_t(read.start >> 8), std::uint8_t(read.start & 0xFF),
                    std::uint8_t(read.quantity >> 8), std::uint8_t(read.quantity & 0xFF)};
    Bytes frame = f.state.isRtu() ? Bytes{1} : Bytes{0, 0, 0, 0, 0, 6, 1};
    frame.insert(frame.end(), pdu.begin(), pdu.end());
    return f.state.isRtu() ? withCrc(frame) : frame;
}

void connectTo(LiveScreen& f, const ModbusTestSlave& slave)
{
    if (f.state.isRtu()) {
        QVERIFY(f.platform.mapPort(1, slave.devicePath()));
        f.click(QStringLiteral("cmdopencom"));
    } else {
        f.control<QLineEdit>(QStringLiteral("Tip"))->setText(QStringLiteral("127.0.0.1"));
        f.screen->setTcpPort(slave.port());
        f.click(QStringLiteral("lianjie"));
    }
}

// The slave receives the cycle in order, then step 1 again.
void expectCycle(const LiveScreen& f, const ModbusTestSlave& slave, std::vector<Read> cycle)
{
    cycle.push_back(cycle.front());
    QTRY_VERIFY_WITH_TIMEOUT(slave.requestCount() >= int(cycle.size()), PollWait);
    const std::vector<Bytes> sent = slave.requests();
    for (std::size_t i = 0; i < cycle.size(); ++i)
        QCOMPARE(hexOf(sent[i]), hexOf(request(f, cycle[i])));
}

// Switches a channel through its mode editor; the controller's register
// changes, and the screen reads it back.
void changeMode(LiveScreen& f, const ModbusTestSlave& slave, const QString& label, const char* option,
                int address, std::uint16_t written, const QString& shown)
{
    QTRY_VERIFY_WITH_TIMEOUT(f.text(label) != QStringLiteral("0"), PollWait);
    f.doubleClick(label);
    const ModeDialog dialog;
    QVERIFY(dialog.window);
    dialog.commit(option);
    QTRY_COMPARE_WITH_TIMEOUT(slave.holdingRegister(address), written, PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(label), shown, PollWait);
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

void setCommonRegisters(ModbusTestSlave& slave)
{
    slave.setHoldingRegister(2, 103);   // firmware version
    slave.setHoldingRegister(26, 7);    // port 1 station
    slave.setHoldingRegister(101, 0xD007);
    slave.setHoldingRegister(80, 192);
}

void expectCommonRegisters(const LiveScreen& f)
{
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("Labelsj(0)")), QStringLiteral("103"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LbC1ADR")), QStringLiteral("7"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LBC1bps")), QStringLiteral("19200,EVEN,8,1"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LabelIP(0)")), QStringLiteral("192"), PollWait);
}

}  // namespace

class ModeModelsLiveTest : public QObject {
    Q_OBJECT
private slots:
    void zarnGOverTcp();
    void zarnHOverRtu();
    void zarnCOverRtu();
    void zarnKOverTcp();
    void zarnEOverRtu();
};

void ModeModelsLiveTest::zarnGOverTcp()
{
    ModbusTestSlave slave{ModbusTestSlave::Tcp{}};
    setCommonRegisters(slave);
    slave.setHoldingRegister(43, 0xFFFF);
    slave.setHoldingRegister(104, 0xF005);
    slave.setHoldingRegister(117, 0x0011);
    slave.setDiscreteInput(13, true);
    slave.setCoil(5, true);
    slave.setInputRegister(11, 0xFF38);
    LiveScreen f(LiveScreen::Tcp, zarnG());
    const DialogsClosedAtEnd closeDialogs;
    connectTo(f, slave);

    expectCycle(f, slave, {{3, 2, 7}, {3, 26, 20}, {3, 101, 17}, {3, 80, 16}, {2, 0, 14}, {1, 0, 6}, {4, 0, 12}});
    expectCommonRegisters(f);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LBAO1(1)")), QStringLiteral("-1"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("Label5(2)")), QStringLiteral("电压"), PollWait);
    QCOMPARE(f.text(QStringLiteral("Label5(3)")), QStringLiteral("电流"));
    QTRY_VERIFY_WITH_TIMEOUT(f.lit(QStringLiteral("DI(13)")), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("jdz(5)")), QStringLiteral("置0"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LBAI(11)")), QStringLiteral("-200"), PollWait);
    changeMode(f, slave, QStringLiteral("LBAOSZ1(2)"), "Optu", 117, 0x0015, QStringLiteral("电压"));
}

void ModeModelsLiveTest::zarnHOverRtu()
{
    ModbusTestSlave slave{ModbusTestSlave::Rtu{1}};
    setCommonRegisters(slave);
    slave.setHoldingRegister(112, 0xFFA5);
    slave.setDiscreteInput(7, true);
    slave.setCoil(3, true);
    slave.setInputRegister(8, 0xFF38);
    LiveScreen f(LiveScreen::Rtu, zarnH());
    const DialogsClosedAtEnd closeDialogs;
    connectTo(f, slave);

    expectCycle(f, slave, {{3, 2, 7}, {3, 26, 3}, {3, 101, 12}, {3, 80, 16}, {2, 0, 8}, {1, 0, 4}, {4, 0, 12}});
    expectCommonRegisters(f);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("Label5(7)")), QStringLiteral("电压"), PollWait);
    QTRY_VERIFY_WITH_TIMEOUT(f.lit(QStringLiteral("DI(7)")), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("jdz(3)")), QStringLiteral("置0"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LBAI(8)")), QStringLiteral("-200"), PollWait);
    // The high byte goes back as the controller holds it.
    changeMode(f, slave, QStringLiteral("Label5(1)"), "Optu", 112, 0xFFA7, QStringLiteral("电压"));
}

void ModeModelsLiveTest::zarnCOverRtu()
{
    ModbusTestSlave slave{ModbusTestSlave::Rtu{1}};
    setCommonRegisters(slave);
    slave.setHoldingRegister(104, 0x0005);
    slave.setHoldingRegister(105, 0x8000);
    slave.setInputRegister(31, 0x8000);
    LiveScreen f(LiveScreen::Rtu, zarnC());
    const DialogsClosedAtEnd closeDialogs;
    connectTo(f, slave);

    expectCycle(f, slave, {{3, 2, 7}, {3, 26, 3}, {3, 101, 5}, {3, 80, 16}, {4, 0, 32}});
    expectCommonRegisters(f);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("Label5(31)")), QStringLiteral("电压"), PollWait);
    QCOMPARE(f.text(QStringLiteral("Label5(2)")), QStringLiteral("电压"));
    QCOMPARE(f.text(QStringLiteral("Label5(1)")), QStringLiteral("电流"));
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LBAI(31)")), QStringLiteral("-32768"), PollWait);
    changeMode(f, slave, QStringLiteral("Label5(20)"), "Optu", 105, 0x8010, QStringLiteral("电压"));
}

void ModeModelsLiveTest::zarnKOverTcp()
{
    ModbusTestSlave slave{ModbusTestSlave::Tcp{}};
    setCommonRegisters(slave);
    slave.setHoldingRegister(104, 0x8001);
    slave.setHoldingRegister(63, 0xFFFF);
    slave.setInputRegister(15, 0x7FFF);
    LiveScreen f(LiveScreen::Tcp, zarnK());
    const DialogsClosedAtEnd closeDialogs;
    connectTo(f, slave);

    expectCycle(f, slave, {{3, 2, 7}, {3, 26, 3}, {3, 101, 4}, {3, 80, 16}, {4, 0, 16}, {3, 56, 8}});
    expectCommonRegisters(f);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("Label5(15)")), QStringLiteral("电压"), PollWait);
    QCOMPARE(f.text(QStringLiteral("Label5(13)")), QStringLiteral("电流"));
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LBAI(15)")), QStringLiteral("32767"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LBAO1(7)")), QStringLiteral("-1"), PollWait);
    changeMode(f, slave, QStringLiteral("Label5(13)"), "Optu", 104, 0xA001, QStringLiteral("电压"));
}

void ModeModelsLiveTest::zarnEOverRtu()
{
    ModbusTestSlave slave{ModbusTestSlave::Rtu{1}};
    setCommonRegisters(slave);
    slave.setHoldingRegister(107, 0x1264);
    slave.setInputRegister(0, 0x00FD);
    slave.setInputRegister(17, 0xFFF6);
    slave.setInputRegister(33, 0x7FFF);
    LiveScreen f(LiveScreen::Rtu, zarnE());
    const DialogsClosedAtEnd closeDialogs;
    connectTo(f, slave);

    // Over a serial line the 34 input registers come in two replies.
    expectCycle(f, slave, {{3, 2, 7}, {3, 26, 3}, {3, 101, 7}, {3, 80, 16}, {4, 0, 18}, {4, 18, 16}});
    expectCommonRegisters(f);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("Label5(13)")), QStringLiteral("S"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LBAI(0)")), QStringLiteral("253"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LBAI(33)")), QStringLiteral("-10"), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("LBAI(31)")), QStringLiteral("32767"), PollWait);

    f.doubleClick(QStringLiteral("Label5(13)"));
    const TypeDialog dialog;
    QVERIFY(dialog.window);
    dialog.commit(7);  // N型
    QTRY_COMPARE_WITH_TIMEOUT(slave.holdingRegister(107), std::uint16_t(0x1284), PollWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("Label5(13)")), QStringLiteral("N"), PollWait);
    QCOMPARE(f.text(QStringLiteral("Label5(12)")), QStringLiteral("E"));
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

QTEST_MAIN(ModeModelsLiveTest)
#include "tst_mode_models_live.moc"
