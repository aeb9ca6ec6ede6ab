// Two controllers holding different words, on the real serial port, TCP
// client and timers: over TCP on two loopback addresses, over RTU on two
// serial lines or as two stations on one line. The screen reads controller
// A, then the operator turns to B; an editor that writes a whole word back
// refuses until B's word has been read, and then writes B's word with only
// the chosen field changed. No write is addressed to A.

#include "ModeEditing.h"

#include "tests/support/LiveScreen.h"

#include "devices/Models.h"
#include "platform/TcpLink.h"

#include <QComboBox>

#include <memory>

namespace {

// How the operator turns from controller A to controller B.
enum class Turn {
    NewAddress,  // TCP: 断开, B's IP address, 连接
    NewPort,     // RTU: 断开, B's COM port, 连接
    NewStation,  // RTU: B's station in TextID, on A's line
};

struct Editing {
    const ModelDescriptor* model;
    QString label;       // the editor's label; it shows each controller's word
    int address;         // the register the editor writes
    std::uint16_t wordA;
    QString shownA;
    std::uint16_t wordB;
    QString shownB;
    QString option;      // chosen in the dialog, which Enter then commits
    std::uint16_t written;  // B's word with the chosen field only changed
};

struct Controllers {
    std::unique_ptr<ModbusTestSlave> a;
    std::unique_ptr<ModbusTestSlave> b;  // on a's line for NewStation, so it ends first
    std::uint8_t stationB = 1;
};

Controllers controllersFor(Turn turn)
{
    Controllers made;
    switch (turn) {
    case Turn::NewAddress:
        made.a = std::make_unique<ModbusTestSlave>(ModbusTestSlave::Tcp{});
        made.b = std::make_unique<ModbusTestSlave>(ModbusTestSlave::Tcp{QStringLiteral("127.0.0.2"), made.a->port()});
        break;
    case Turn::NewPort:
        made.a = std::make_unique<ModbusTestSlave>(ModbusTestSlave::Rtu{1});
        made.b = std::make_unique<ModbusTestSlave>(ModbusTestSlave::Rtu{1});
        break;
    case Turn::NewStation:
        made.a = std::make_unique<ModbusTestSlave>(ModbusTestSlave::Rtu{1});
        made.b = std::make_unique<ModbusTestSlave>(ModbusTestSlave::Rtu{2, made.a.get()});
        made.stationB = 2;
        break;
    }
    return made;
}

// The write single register requests a slave received, over TCP with the
// transaction ids set to 0.
std::vector<Bytes> registerWrites(const ModbusTestSlave& slave, int protocol)
{
    const std::size_t function = protocol == LiveScreen::Rtu ? 1 : 7;
    std::vector<Bytes> writes;
    for (const Bytes& request : requestsWithIdZero(slave, protocol)) {
        if (request.size() > function && request[function] == 6)
            writes.push_back(request);
    }
    return writes;
}

Bytes registerWrite(int protocol, std::uint8_t station, int address, std::uint16_t value)
{
    const Bytes pdu{6, std::uint8_t(address >> 8), std::uint8_t(address & 0xFF), std::uint8_t(value >> 8),
                    std::uint8_t(value & 0xFF)};
    return protocol == LiveScreen::Rtu ? rtuFrame(station, pdu) : tcpFrame(0, pdu);
}

}  // namespace

Q_DECLARE_METATYPE(Turn)
Q_DECLARE_METATYPE(Editing)

class TwoControllersLiveTest : public QObject {
    Q_OBJECT
private slots:
    void editorsWriteOnlyTheWordsOfTheControllerAddressed_data();
    void editorsWriteOnlyTheWordsOfTheControllerAddressed();
};

void TwoControllersLiveTest::editorsWriteOnlyTheWordsOfTheControllerAddressed_data()
{
    QTest::addColumn<Turn>("turn");
    QTest::addColumn<Editing>("editing");
    const QString voltage = QStringLiteral("电压");
    const QString current = QStringLiteral("电流");
    // With A's bits each mode write would switch every other channel of B.
    const Editing zarnCMode{&zarnC(), "Label5(0)", 104, 0xFFFF, voltage, 0x0000, current, "Optu", 0x0001};
    const Editing zarnGKept{&zarnG(), "Label5(0)", 104, 0x0FFF, voltage, 0x0000, current, "Optu", 0x0001};
    const Editing zarnHMode{&zarnH(), "Label5(0)", 112, 0x00FF, voltage, 0x0000, current, "Optu", 0x0001};
    const Editing zarnKMode{&zarnK(), "Label5(0)", 104, 0xFFFF, voltage, 0x0000, current, "Optu", 0x0001};
    // Channel 12 is nibble 0 of register 107: E on A, R on B; N is code 8.
    const Editing zarnEType{&zarnE(), "Label5(12)", 107, 0x1264, "E", 0x5555, "R", "Optrdoxh(7)", 0x5558};
    // Formbps preselects B's 9600; only the parity is chosen.
    const Editing portSettings{&zarnF(), "LBC1bps", 101, 0xD00A, "115200,EVEN,8,1", 0x1006, "9600,NONE,8,1",
                               "OptE", 0xD006};

    for (const Editing& editing : {zarnCMode, zarnGKept, zarnHMode, zarnKMode, zarnEType, portSettings}) {
        const QString name = editing.model->name + QLatin1Char(' ') + editing.label;
        QTest::newRow(qPrintable(name + QStringLiteral(" tcp new address"))) << Turn::NewAddress << editing;
        QTest::newRow(qPrintable(name + QStringLiteral(" rtu new station"))) << Turn::NewStation << editing;
    }
    QTest::newRow("ZarnC Label5(0) rtu new port") << Turn::NewPort << zarnCMode;
    QTest::newRow("ZarnF LBC1bps rtu new port") << Turn::NewPort << portSettings;
}

void TwoControllersLiveTest::editorsWriteOnlyTheWordsOfTheControllerAddressed()
{
    QFETCH(Turn, turn);
    QFETCH(Editing, editing);
    const int protocol = turn == Turn::NewAddress ? LiveScreen::Tcp : LiveScreen::Rtu;
    const Controllers controllers = controllersFor(turn);
    ModbusTestSlave& a = *controllers.a;
    ModbusTestSlave& b = *controllers.b;
    a.setHoldingRegister(editing.address, editing.wordA);
    b.setHoldingRegister(editing.address, editing.wordB);

    LiveScreen f(LiveScreen::Protocol(protocol), *editing.model);
    const DialogsClosedAtEnd closeDialogs;
    if (turn == Turn::NewPort)
        QVERIFY(f.platform.mapPort(2, b.devicePath()));
    connectToSlave(f, a);
    QTRY_COMPARE_WITH_TIMEOUT(f.text(editing.label), editing.shownA, PollWait);

    // The editor is tried the moment the screen addresses B: nothing of B's
    // can have been read yet.
    bool triedOnB = false;
    const auto tryEditor = [&] {
        f.doubleClick(editing.label);
        triedOnB = true;
    };
    switch (turn) {
    case Turn::NewAddress: {
        f.click(QStringLiteral("duankai"));
        f.control<QLineEdit>(QStringLiteral("Tip"))->setText(QStringLiteral("127.0.0.2"));
        // After the screen's own handler, which starts polling.
        QObject::connect(f.control<TcpLink>(QStringLiteral("Winsock1")), &TcpLink::connected, f.screen.data(),
                         tryEditor, Qt::SingleShotConnection);
        f.click(QStringLiteral("lianjie"));
        QTRY_VERIFY_WITH_TIMEOUT(triedOnB, PollWait);
        break;
    }
    case Turn::NewPort:
        f.click(QStringLiteral("cmdopencom"));
        f.control<QComboBox>(QStringLiteral("CB1"))->setCurrentText(QStringLiteral("COM2"));
        f.click(QStringLiteral("cmdopencom"));
        tryEditor();
        break;
    case Turn::NewStation:
        f.setStation(QStringLiteral("2"));
        tryEditor();
        break;
    }
    QVERIFY(!openWriteDialog());
    QCOMPARE(f.platform.recordedMessages.texts, QStringList{NotReadYet});
    QVERIFY(f.screen->isEnabled());

    // Once B's word is shown the editor opens, and its write carries B's word.
    QTRY_COMPARE_WITH_TIMEOUT(f.text(editing.label), editing.shownB, PollWait);
    QVERIFY(registerWrites(b, protocol).empty());
    f.doubleClick(editing.label);
    QWidget* dialog = openWriteDialog();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->findChild<QRadioButton*>(editing.option), Qt::LeftButton);
    QTest::keyClick(dialog, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(b.holdingRegister(editing.address), editing.written, PollWait);

    const std::vector<Bytes> expected{registerWrite(protocol, controllers.stationB, editing.address, editing.written)};
    QCOMPARE(registerWrites(b, protocol), expected);
    // On one line A sees B's write go by, and only that.
    QCOMPARE(registerWrites(a, protocol), turn == Turn::NewStation ? expected : std::vector<Bytes>{});
    QCOMPARE(a.holdingRegister(editing.address), editing.wordA);
    QCOMPARE(f.platform.recordedMessages.texts, QStringList{NotReadYet});
}

QTEST_MAIN(TwoControllersLiveTest)
#include "tst_two_controllers_live.moc"
