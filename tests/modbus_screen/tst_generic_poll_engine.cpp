// The generic screen's poll cycle and reply handling without a window: a
// hand-written host stands for the screen, fake links and timers for the
// machine, and the test plays the slave with exact bytes.

#include "modbus_screen/GenericPollEngine.h"

#include "tests/support/Fakes.h"
#include "tests/support/Frames.h"
#include "tests/support/Hex.h"

#include "core/ModbusFrames.h"

#include <QTest>

#include <optional>

// Registers the type with Qt's meta-type system, which QTest::addColumn and QFETCH need to hold it
// in a data table; ValueFormat below needs the same.
Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(ValueFormat)

namespace {

// Feeds the engine box texts the test can change between ticks, and records what the engine shows.
// Windows are numbered from 1 in the calls and stored from 0, cells are numbered from 0 in both,
// so a test reads window 2's first cell as values[1][0].
class FakeHost : public GenericPollHost {
public:
    FakeHost()
    {
        // With these defaults a tick asks for 60 items from address 0, since start "1" is sent as
        // address 0. A test whose reply holds fewer registers must set the length box before the
        // tick, or the byte count won't fit the request.
        starts.fill(QStringLiteral("1"));
        lengths.fill(QStringLiteral("60"));
    }

    int activeWindows() const override { return windows; }
    QString startText(int window) const override { return starts[window - 1]; }
    QString lengthText(int window) const override { return lengths[window - 1]; }
    QString stationText() const override { return station; }
    ValueFormat valueFormat() const override { return format; }
    void setLamp(int window, int cell, bool on) override { lamps[window - 1][cell] = on; }
    void setValueText(int window, int cell, const QString& text) override { values[window - 1][cell] = text; }
    void setTimeoutShown(int window, bool shown) override { timeoutShown[window - 1] = shown; }
    void setErrorShown(int window, bool shown) override { errorShown[window - 1] = shown; }
    void postMessage(const QString& text) override { messages << text; }
    // Keeps the text rather than the Failure itself, so a test can check the error code at the
    // front of the message.
    void stopAfterSendFailure(const Failure& failure) override { failures << errorMessageText(failure); }

    int windows = 1;
    std::array<QString, 4> starts;
    std::array<QString, 4> lengths;
    QString station = QStringLiteral("1");
    ValueFormat format = ValueFormat::Decimal;

    // An empty optional means the engine never wrote the cell, which differs from a lamp set to
    // off or a text set to an empty string. Many tests rest on that difference to prove that a
    // refused reply left the cells alone.
    std::array<std::array<std::optional<bool>, 60>, 4> lamps{};
    std::array<std::array<std::optional<QString>, 60>, 4> values{};
    std::array<bool, 4> timeoutShown{};
    std::array<bool, 4> errorShown{};
    QStringList messages;
    QStringList failures;
};

// The engine on fake links, as a screen would wire it.
struct Rig {
    // Gives the four windows function code 3 and routes two events to the engine: the receive
    // timer's tick and arriving TCP data. The time-out timers aren't connected here, so tests look
    // at whether they run, not at what happens when they expire.
    explicit Rig(bool rtu)
    {
        state.protocolIsRtu = rtu ? True16 : False16;
        state.windowFunctionCodes = {3, 3, 3, 3};
        QObject::connect(&receiveTimer, &Timer::tick, [this] { engine.onReceiveTick(); });
        QObject::connect(&tcp, &TcpLink::dataArrived, [this] { engine.onDataArrival(); });
    }

    void tick() { engine.onSendTick(); }
    bool rtu() const { return state.isRtu(); }
    // Gives empty bytes when nothing has been sent yet. Code that indexes into the result, such as
    // reply() over TCP, needs a tick first.
    Bytes lastRequest() const
    {
        if (rtu())
            return serial.written.empty() ? Bytes{} : serial.written.back();
        return tcp.sent.empty() ? Bytes{} : tcp.sent.back();
    }
    std::size_t requestCount() const { return rtu() ? serial.written.size() : tcp.sent.size(); }
    // The slave's answer: function code onwards, framed for the protocol.
    void reply(const Bytes& pdu, std::uint8_t station = 1)
    {
        const Bytes request = lastRequest();
        // Over TCP the answer copies the transaction id from the first two bytes of the newest
        // request, high byte first: 0x00 0x02 gives 2. To answer an older request, a test must
        // build the frame itself. The station argument counts for RTU alone.
        replyRaw(rtu() ? rtuFrame(station, pdu)
                       : tcpFrame(static_cast<std::uint16_t>(request[0] << 8 | request[1]), pdu));
    }
    void replyRaw(const Bytes& bytes)
    {
        // Serial bytes wait in the fake link until the receive timer's tick makes the engine read
        // them, so both steps are needed here. TCP data reaches the engine through the dataArrived
        // signal within deliver().
        if (rtu()) {
            serial.receive(bytes);
            receiveTimer.fire();
        } else {
            tcp.deliver(bytes);
        }
    }

    // The engine works on these members for as long as it lives, so it is declared last: members
    // are built in order of declaration and destroyed in reverse, which keeps the state, links and
    // timers alive around it.
    SharedState state;
    FakeHost host;
    FakeSerialLink serial;
    FakeTcpLink tcp;
    FakeTimer receiveTimer;
    std::array<FakeTimer, 4> timeouts;
    GenericPollEngine engine{state, host, serial, tcp, receiveTimer,
                             {&timeouts[0], &timeouts[1], &timeouts[2], &timeouts[3]}};
};

// Puts the high byte first, as registers travel in Modbus: 0x4120 becomes 0x41, 0x20.
Bytes registers(std::initializer_list<std::uint16_t> values)
{
    Bytes data;
    for (std::uint16_t value : values) {
        data.push_back(static_cast<std::uint8_t>(value >> 8));
        data.push_back(static_cast<std::uint8_t>(value & 0xFF));
    }
    return data;
}

// The part of a request after the TCP transaction identifier, or the whole RTU frame.
Bytes withoutTransaction(bool rtu, const Bytes& request)
{
    // Dropping the two id bytes lets a test compare a TCP request with fixed bytes whatever number
    // the engine gave it. Requests shorter than two bytes come back unchanged, so an empty one
    // shows up as a failed comparison and not as a bad iterator.
    return rtu || request.size() < 2 ? request : Bytes(request.begin() + 2, request.end());
}

void addProtocols()
{
    QTest::addColumn<bool>("rtu");
    QTest::newRow("rtu") << true;
    QTest::newRow("tcp") << false;
}

}  // namespace

// QTest runs the private slots in order; a slot with a _data partner runs once per row of its
// table. Each test slot builds its own Rig, so no engine state passes from one row to the next.
class GenericPollEngineTest : public QObject {
    Q_OBJECT
private slots:
    void cycleReadsEachActiveWindowInTurn_data();
    void cycleReadsEachActiveWindowInTurn();
    void requestTakesTheBoxesAtTheTick_data();
    void requestTakesTheBoxesAtTheTick();
    void stagedWriteIsSentOnceThenResumesItsWindow_data();
    void stagedWriteIsSentOnceThenResumesItsWindow();
    void stationOutsideAByteStopsPolling();
    void rtuReplyMustComeFromTheStationAsked();
    void rtuAcceptance_data();
    void rtuAcceptance();
    void tcpAcceptance_data();
    void tcpAcceptance();
    void replyGoesToTheWindowInFlight();
    void tcpRepliesMatchTheirRequest_data();
    void tcpRepliesMatchTheirRequest();
    void registerTexts_data();
    void registerTexts();
    void floatsFromRegisterPairs_data();
    void floatsFromRegisterPairs();
    void formatChangeShowsTheRegistersLastReceived_data();
    void formatChangeShowsTheRegistersLastReceived();
    void refusedWriteShowsInItsWindow_data();
    void refusedWriteShowsInItsWindow();
    void tcpLateRefusalShowsInItsWindow_data();
    void tcpLateRefusalShowsInItsWindow();
    void lateRtuReplyIsReadBeforeTheNextRequest();
    void rtuReplyMustFitTheRequestSent_data();
    void rtuReplyMustFitTheRequestSent();
    void anyReplyBytesAreSafe_data();
    void anyReplyBytesAreSafe();
};

void GenericPollEngineTest::cycleReadsEachActiveWindowInTurn_data()
{
    QTest::addColumn<bool>("rtu");
    QTest::addColumn<int>("windows");
    for (bool rtu : {true, false}) {
        for (int windows = 1; windows <= 4; ++windows) {
            QTest::addRow("%s, %d windows", rtu ? "rtu" : "tcp", windows) << rtu << windows;
        }
    }
}

void GenericPollEngineTest::cycleReadsEachActiveWindowInTurn()
{
    QFETCH(bool, rtu);
    QFETCH(int, windows);
    Rig rig(rtu);
    rig.host.windows = windows;
    // The function codes equal the window numbers and the starts are 100, 200, 300 and 400, so the
    // request bytes alone tell which window was read.
    rig.state.windowFunctionCodes = {1, 2, 3, 4};
    for (int window = 1; window <= 4; ++window)
        rig.host.starts[window - 1] = QString::number(100 * window);

    // Two full rounds and one tick more, to see the cycle wrap twice. With 3 windows the 7 ticks
    // must read 1, 2, 3, 1, 2, 3, 1.
    for (int tick = 0; tick < 2 * windows + 1; ++tick) {
        rig.tick();
        const int window = tick % windows + 1;
        QCOMPARE(int(rig.state.stepInFlight), window);
        const Bytes request = rig.lastRequest();
        // Index of the function code: an RTU frame has one station byte before it, a TCP frame
        // seven bytes (transaction id, protocol id and length of two each, then the unit). The
        // start address follows it, high byte first.
        const int function = rtu ? 1 : 7;
        QCOMPARE(int(request[function]), window);                                       // its function code
        QCOMPARE(request[function + 1] << 8 | request[function + 2], 100 * window - 1);  // its start
        QVERIFY(rig.timeouts[window - 1].isRunning());
    }
    QCOMPARE(rig.requestCount(), std::size_t(2 * windows + 1));
    // Windows past the active count must not be waiting for a reply that nobody asked for.
    for (int window = windows + 1; window <= 4; ++window)
        QVERIFY(!rig.timeouts[window - 1].isRunning());
}

void GenericPollEngineTest::requestTakesTheBoxesAtTheTick_data()
{
    QTest::addColumn<bool>("rtu");
    QTest::addColumn<int>("functionCode");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("length");
    QTest::addColumn<Bytes>("request");
    QTest::addColumn<int>("windowLength");

    // The expected bytes are station 1, function 3, address 0, quantity 10, then the CRC with its
    // low byte first. The TCP row below has no CRC and starts at the protocol id, because the
    // transaction id is cut off before comparing; its 6 counts the bytes from the unit onwards.
    QTest::newRow("rtu fc3 1 10") << true << 3 << "1" << "10" << Bytes{1, 3, 0, 0, 0, 10, 0xC5, 0xCD} << 10;
    QTest::newRow("tcp fc3 1 10") << false << 3 << "1" << "10" << Bytes{0, 0, 0, 6, 1, 3, 0, 0, 0, 10} << 10;
    QTest::newRow("rtu fc4 100 10") << true << 4 << "100" << "10" << Bytes{1, 4, 0, 0x63, 0, 10, 0x80, 0x13} << 10;
    // The address is one less than the start, and the start is held to 1 up to 65000: "0" and an
    // empty box give address 0, "65001" and "99999" give 64999, sent as 0xFD 0xE7. "2.5" gives
    // address 1, so a half goes to the even number, 2, and not up to 3.
    const std::pair<const char*, int> starts[] = {{"0", 0}, {"", 0}, {"65001", 64999}, {"99999", 64999}, {"2.5", 1}};
    for (const auto& [text, address] : starts) {
        QTest::addRow("start '%s'", text) << false << 3 << text << "10"
                                         << Bytes{0, 0, 0, 6, 1, 3, std::uint8_t(address >> 8),
                                                  std::uint8_t(address & 0xFF), 0, 10}
                                         << 10;
    }
    // Lengths are held to 1 up to 60, and text that isn't a number counts as too small: "abc" and
    // an empty box give 1, "99" gives 60.
    const std::pair<const char*, int> lengths[] = {{"0", 1}, {"", 1}, {"99", 60}, {"-5", 1}, {"abc", 1}};
    for (const auto& [text, quantity] : lengths) {
        QTest::addRow("length '%s'", text) << false << 1 << "1" << text
                                          << Bytes{0, 0, 0, 6, 1, 1, 0, 0, 0, std::uint8_t(quantity)} << quantity;
    }
}

void GenericPollEngineTest::requestTakesTheBoxesAtTheTick()
{
    QFETCH(bool, rtu);
    QFETCH(int, functionCode);
    QFETCH(QString, start);
    QFETCH(QString, length);
    QFETCH(Bytes, request);
    QFETCH(int, windowLength);
    Rig rig(rtu);
    rig.state.windowFunctionCodes[0] = static_cast<std::uint8_t>(functionCode);
    rig.host.starts[0] = start;
    // Window 1 is the one active window here. The other three boxes hold "0", "7" and "99" to show
    // that their lengths are read and held to 1, 7 and 60 at the same tick.
    rig.host.lengths = {length, QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("99")};

    rig.tick();
    QCOMPARE(hexOf(withoutTransaction(rtu, rig.lastRequest())), hexOf(request));
    // Every window's length, active or not, as its reply will be matched.
    QCOMPARE(rig.state.windowLengths, (std::array<std::int32_t, 4>{windowLength, 1, 7, 60}));
    // The remembered frame is the whole request, transaction id or CRC included, exactly as it
    // went out.
    QCOMPARE(rig.state.requestFrame, rig.lastRequest());
}

void GenericPollEngineTest::stagedWriteIsSentOnceThenResumesItsWindow_data()
{
    addProtocols();
}

void GenericPollEngineTest::stagedWriteIsSentOnceThenResumesItsWindow()
{
    QFETCH(bool, rtu);
    Rig rig(rtu);
    rig.host.windows = 4;
    rig.tick();
    // A long multiple write staged from window 3.
    const Bytes write = buildWriteMultipleRegisters(rtu ? WireForm::Rtu : WireForm::Tcp, 1, 9,
                                                    std::vector<std::uint16_t>(20, 7));
    // The last argument counts windows from 0, so 2 stands for window 3. The tick above read
    // window 1, which means that plain polling would go on with window 2; that makes the jump to
    // window 3 visible below.
    stageWrite(rig.state, write, 2);
    // The first tick left window 1's time-out running. With the timers stopped, one found running
    // after the next tick must have been started by the write.
    for (FakeTimer& timeout : rig.timeouts)
        timeout.stop();

    rig.tick();
    // Sent as staged, but for its TCP transaction id.
    QCOMPARE(withoutTransaction(rtu, rig.lastRequest()), withoutTransaction(rtu, write));
    QCOMPARE(int(rig.state.stepInFlight), int(StagedWriteInFlight));
    for (const FakeTimer& timeout : rig.timeouts)
        QVERIFY(!timeout.isRunning());  // no time-out for a write

    // Four read ticks starting at the staging window give 3, 4, 1, 2. The sizes prove that the
    // write doesn't go out again: a read request has 8 bytes in RTU and 12 in TCP, while this
    // write of 20 registers carries 40 data bytes alone.
    QList<int> windows;
    for (int tick = 0; tick < 4; ++tick) {
        rig.tick();
        windows << rig.state.stepInFlight;
        QCOMPARE(rig.lastRequest().size(), std::size_t(rtu ? 8 : 12));
    }
    QCOMPARE(windows, (QList<int>{3, 4, 1, 2}));
}

void GenericPollEngineTest::stationOutsideAByteStopsPolling()
{
    Rig rig(true);
    // A station number must fit one byte, and 300 doesn't. The tick must then send nothing and
    // hand the host a single failure.
    rig.host.station = QStringLiteral("300");
    rig.tick();
    QCOMPARE(rig.requestCount(), std::size_t(0));
    QCOMPARE(rig.host.failures.size(), 1);
    QVERIFY(rig.host.failures[0].startsWith(QStringLiteral("错误代码: 6;描述:")));
}

void GenericPollEngineTest::rtuReplyMustComeFromTheStationAsked()
{
    Rig rig(true);
    rig.host.station = QStringLiteral("1.5");  // rounds to 2
    rig.host.lengths[0] = QStringLiteral("1");
    rig.tick();
    QCOMPARE(int(rig.lastRequest()[0]), 2);
    // The box changes before the reply comes: the station asked still decides.
    rig.host.station = QStringLiteral("1");
    rig.reply(readReply(3, registers({6})), 2);
    QCOMPARE(rig.host.values[0][0], std::optional<QString>(QStringLiteral("6")));
    QVERIFY(!rig.timeouts[0].isRunning());

    // This tick asks station 1, as the box now says, so the same kind of reply from station 2 is a
    // stranger's: the cell keeps 6 and the wait goes on.
    rig.tick();
    rig.reply(readReply(3, registers({5})), 2);
    QCOMPARE(rig.host.values[0][0], std::optional<QString>(QStringLiteral("6")));
    QVERIFY(rig.timeouts[0].isRunning());
}

void GenericPollEngineTest::rtuAcceptance_data()
{
    QTest::addColumn<int>("functionCode");  // of window 1
    QTest::addColumn<QString>("length");
    QTest::addColumn<Bytes>("reply");        // the exact bytes waiting
    QTest::addColumn<bool>("waitEnded");     // lbcs1 hidden and Timercs1 off
    QTest::addColumn<bool>("errorShown");
    QTest::addColumn<int>("cellsWritten");
    QTest::addColumn<QList<int>>("litLamps");

    // Ten coils need two data bytes, lowest bit first. 0x05 has bits 0 and 2 set, which light
    // cells 0 and 2; 0x02 has bit 1 set, which in the second byte is cell 8 + 1 = 9.
    const Bytes coils = withCrc({1, 1, 2, 0x05, 0x02});
    QTest::newRow("10 coils") << 1 << "10" << coils << true << false << 10 << QList<int>{0, 2, 9};
    QTest::newRow("exception") << 3 << "10" << withCrc({1, 0x83, 2}) << true << true << 0 << QList<int>{};
    QTest::newRow("4 bytes") << 3 << "10" << Bytes{1, 3, 0, 0} << false << false << 0 << QList<int>{};
    QTest::newRow("other station") << 1 << "10" << withCrc({2, 1, 2, 0x05, 0x02}) << false << false << 0 << QList<int>{};
    Bytes stray = coils;
    stray.push_back(0x55);  // a stray 0 would pass: the CRC of a frame and its CRC low byte is 00 and its high byte
    QTest::newRow("stray byte after reply") << 1 << "10" << stray << true << true << 0 << QList<int>{};
    Bytes badCrc = coils;
    badCrc.back() ^= 0xFF;
    QTest::newRow("bad CRC") << 1 << "10" << badCrc << true << true << 0 << QList<int>{};
    // The byte count 20 fits the 10 registers asked, but only 12 data bytes follow, and the CRC is
    // right for the short frame. Such a reply ends the wait without an error and writes no cell,
    // not even for the six registers that did arrive.
    QTest::newRow("cut short") << 3 << "10" << withCrc({1, 3, 20, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6})
                               << true << false << 0 << QList<int>{};
    // A reply of another byte count or function answers no request of this window.
    QTest::newRow("other byte count") << 3 << "10" << withCrc({1, 3, 2, 0, 1}) << false << false << 0 << QList<int>{};
    // Length 2 and byte count 4 agree here, so the function code is the one thing that can turn
    // this reply away.
    Bytes inputs = withCrc({1, 4, 4, 0, 1, 0, 2});
    QTest::newRow("fc4 to a holding window") << 3 << "2" << inputs << false << false << 0 << QList<int>{};
    QTest::newRow("bits to a register window") << 3 << "10" << coils << false << false << 0 << QList<int>{};
    QTest::newRow("exception to another function") << 3 << "10" << withCrc({1, 0x84, 2}) << false << false << 0
                                                   << QList<int>{};
}

void GenericPollEngineTest::rtuAcceptance()
{
    QFETCH(int, functionCode);
    QFETCH(QString, length);
    QFETCH(Bytes, reply);
    QFETCH(bool, waitEnded);
    QFETCH(bool, errorShown);
    QFETCH(int, cellsWritten);
    QFETCH(QList<int>, litLamps);
    Rig rig(true);
    rig.state.windowFunctionCodes[0] = static_cast<std::uint8_t>(functionCode);
    rig.host.lengths[0] = length;
    // The lamps start opposite to what a handled reply should leave: the time-out shown, and the
    // error inverted from the expected value. A check below can't pass merely because the engine
    // did nothing.
    rig.host.timeoutShown[0] = true;
    rig.host.errorShown[0] = !errorShown;
    rig.tick();

    rig.replyRaw(reply);
    QCOMPARE(!rig.timeouts[0].isRunning(), waitEnded);
    QCOMPARE(!rig.host.timeoutShown[0], waitEnded);
    if (waitEnded)
        QCOMPARE(rig.host.errorShown[0], errorShown);
    int written = 0;
    for (int cell = 0; cell < 60; ++cell)
        written += rig.host.lamps[0][cell].has_value() || rig.host.values[0][cell].has_value();
    QCOMPARE(written, cellsWritten);
    for (int lamp : litLamps)
        QCOMPARE(rig.host.lamps[0][lamp], std::optional<bool>(true));
    // Bit 1 of 0x05 is clear, so cell 1 must have been written as off, not skipped.
    if (!litLamps.isEmpty())
        QCOMPARE(rig.host.lamps[0][1], std::optional<bool>(false));
    // A reply of more than 4 bytes must be taken off the line whether it was accepted or not, or
    // its bytes would mix with the next reply. One of 4 bytes or fewer may stay waiting, as it
    // could still be the start of a frame.
    QVERIFY(rig.serial.waiting.empty() || reply.size() <= 4);
}

void GenericPollEngineTest::tcpAcceptance_data()
{
    QTest::addColumn<Bytes>("reply");
    QTest::addColumn<bool>("waitEnded");
    QTest::addColumn<bool>("errorShown");
    QTest::addColumn<int>("cellsWritten");

    // Eight bytes are the seven-byte header and a function code, with no byte count or exception
    // code after it. That is too little to end the wait.
    QTest::newRow("8 bytes") << Bytes{0, 0, 0, 0, 0, 2, 1, 3} << false << false << 0;
    QTest::newRow("exception") << Bytes{0, 0, 0, 0, 0, 3, 1, 0x83, 2} << true << true << 0;
    // Over TCP the transaction id ties a reply to its request, so unit 9 is accepted although
    // station 1 was asked. The same mismatch is refused in RTU.
    QTest::newRow("other unit") << Bytes{0, 0, 0, 0, 0, 7, 9, 3, 4, 0, 1, 0, 2} << true << false << 2;
    // The header's length 5 matches the bytes present, so the frame is complete, but its byte
    // count promises 4 data bytes and 3 follow. The wait ends and no cell is written.
    QTest::newRow("cut short") << Bytes{0, 0, 0, 0, 0, 5, 1, 3, 4, 0, 1} << true << false << 0;
    // Two registers were asked, so 4 data bytes are due and 2 come. The matching id still ends the
    // wait, whereas an RTU reply with a wrong byte count leaves it running.
    QTest::newRow("other byte count") << Bytes{0, 0, 0, 0, 0, 5, 1, 3, 2, 0, 1} << true << false << 0;
}

void GenericPollEngineTest::tcpAcceptance()
{
    QFETCH(Bytes, reply);
    QFETCH(bool, waitEnded);
    QFETCH(bool, errorShown);
    QFETCH(int, cellsWritten);
    Rig rig(false);
    rig.host.lengths[0] = QStringLiteral("2");
    rig.host.timeoutShown[0] = true;
    // A count other than 0 lets the test see that a matched reply clears it, and that one which
    // isn't taken leaves it alone.
    rig.state.windowTcpTimeoutCounts[0] = 5;
    rig.tick();

    // The reply carries the request's transaction identifier.
    Bytes answer = reply;
    std::copy_n(rig.lastRequest().begin(), 2, answer.begin());
    rig.replyRaw(answer);
    QCOMPARE(!rig.timeouts[0].isRunning(), waitEnded);
    QCOMPARE(!rig.host.timeoutShown[0], waitEnded);
    QCOMPARE(rig.state.windowTcpTimeoutCounts[0] == 0, waitEnded);
    QCOMPARE(rig.host.errorShown[0], errorShown);
    int written = 0;
    for (int cell = 0; cell < 60; ++cell)
        written += rig.host.values[0][cell].has_value();
    QCOMPARE(written, cellsWritten);
}

void GenericPollEngineTest::replyGoesToTheWindowInFlight()
{
    Rig rig(false);
    rig.host.windows = 2;
    rig.host.lengths = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("60"), QStringLiteral("60")};
    rig.tick();
    rig.tick();  // window 2 in flight; window 1 still waits
    QVERIFY(rig.timeouts[0].isRunning());

    // Window 2's length is what a reply must carry, whatever its box holds now.
    rig.host.lengths[1] = QStringLiteral("2");
    // Three registers make 6 data bytes, which fit the length 3 taken at window 2's tick. If the
    // box were read again now, it would say 2 and these values would be dropped.
    rig.reply(readReply(3, registers({7, 8, 9})));
    QCOMPARE(rig.host.values[1][0], std::optional<QString>(QStringLiteral("7")));
    QCOMPARE(rig.host.values[1][2], std::optional<QString>(QStringLiteral("9")));
    // Window 1 has its own request outstanding: it must neither get window 2's values nor stop
    // waiting because of them.
    QVERIFY(!rig.host.values[0][0]);
    QVERIFY(!rig.timeouts[1].isRunning());
    QVERIFY(rig.timeouts[0].isRunning());
}

void GenericPollEngineTest::tcpRepliesMatchTheirRequest_data()
{
    QTest::addColumn<QString>("arrivals");
    QTest::addColumn<QString>("window1");  // cell 0 of each window after the arrivals; "-" not written
    QTest::addColumn<QString>("window2");
    QTest::addColumn<bool>("window2Waits");

    // Window 1's request carried id 1, window 2's id 2; window 2 is in flight.
    QTest::newRow("late reply of window 1") << "late" << "-" << "-" << true;
    // The reply of a window that is no longer in flight is dropped, not shown late in that window,
    // which is why the window1 column holds "-" in these rows.
    QTest::newRow("its own reply") << "own" << "-" << "22" << false;
    QTest::newRow("split over two arrivals") << "split" << "-" << "22" << false;
    QTest::newRow("late and own in one arrival") << "both" << "-" << "22" << false;
}

void GenericPollEngineTest::tcpRepliesMatchTheirRequest()
{
    QFETCH(QString, arrivals);
    QFETCH(QString, window1);
    QFETCH(QString, window2);
    QFETCH(bool, window2Waits);
    Rig rig(false);
    rig.host.windows = 2;
    rig.host.lengths = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    rig.tick();
    rig.tick();
    QCOMPARE(rig.tcp.sent[0][1], std::uint8_t(1));
    QCOMPARE(rig.tcp.sent[1][1], std::uint8_t(2));

    const Bytes late = tcpFrame(1, readReply(3, registers({11})));
    const Bytes own = tcpFrame(2, readReply(3, registers({22})));
    if (arrivals == QLatin1String("late")) {
        rig.tcp.deliver(late);
    } else if (arrivals == QLatin1String("own")) {
        rig.tcp.deliver(own);
    } else if (arrivals == QLatin1String("split")) {
        // Five bytes end in the middle of the header's length field, so the engine can't know the
        // frame's size yet. It must keep them, write nothing, and join them with the rest.
        rig.tcp.deliver(Bytes(own.begin(), own.begin() + 5));
        QVERIFY(!rig.host.values[1][0]);
        rig.tcp.deliver(Bytes(own.begin() + 5, own.end()));
    } else {
        // Two whole frames in one arrival have to be told apart by their length fields. The first,
        // with id 1, is passed over and the second must still be found behind it.
        Bytes both = late;
        both.insert(both.end(), own.begin(), own.end());
        rig.tcp.deliver(both);
    }
    QCOMPARE(rig.host.values[0][0].value_or(QStringLiteral("-")), window1);
    QCOMPARE(rig.host.values[1][0].value_or(QStringLiteral("-")), window2);
    QCOMPARE(rig.timeouts[1].isRunning(), window2Waits);

    // A new link numbers its requests from 1 again.
    rig.engine.onTcpConnected();
    rig.tick();
    // Without the restart this third request would have carried id 3.
    QCOMPARE(rig.tcp.sent.back()[1], std::uint8_t(1));
}

void GenericPollEngineTest::registerTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<ValueFormat>("format");
    QTest::addColumn<QString>("text");
    // The same 16 bits in three forms: 0x8000 is 32768 unsigned and 32768 - 65536 = -32768 signed.
    // Hex is padded to four digits and ends in H.
    const std::tuple<int, const char*, const char*, const char*> rows[] = {
        {0x8000, "-32768", "32768", "8000H"}, {0xFFFF, "-1", "65535", "FFFFH"}, {0x7FFF, "32767", "32767", "7FFFH"},
        {0x00FF, "255", "255", "00FFH"},     {0, "0", "0", "0000H"},          {0x0A0B, "2571", "2571", "0A0BH"},
    };
    for (const auto& [value, decimal, unsignedDecimal, hex] : rows) {
        QTest::addRow("%04X signed", value) << value << ValueFormat::Decimal << decimal;
        QTest::addRow("%04X unsigned", value) << value << ValueFormat::UnsignedDecimal << unsignedDecimal;
        QTest::addRow("%04X hex", value) << value << ValueFormat::Hex << hex;
    }
}

void GenericPollEngineTest::registerTexts()
{
    QFETCH(int, value);
    QFETCH(ValueFormat, format);
    QFETCH(QString, text);
    // As a reply shows it, in the format chosen when it arrives.
    Rig rig(true);
    rig.host.lengths[0] = QStringLiteral("1");
    // The request goes out under Float and the format changes before the reply. If the engine kept
    // the format of the tick, a single register would have no partner to form a float and cell 0
    // would stay unwritten.
    rig.host.format = ValueFormat::Float;
    rig.tick();
    rig.host.format = format;
    rig.reply(readReply(3, registers({static_cast<std::uint16_t>(value)})));
    QCOMPARE(rig.host.values[0][0], std::optional<QString>(text));
}

void GenericPollEngineTest::floatsFromRegisterPairs_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<Bytes>("data");
    QTest::addColumn<QStringList>("cells");  // cells 0 to 4; "-" not written

    // A float takes two registers, low word first: 0x0000 and 0x4120 join to 0x41200000, which is
    // 10. The text goes into the pair's first cell and the second isn't written.
    QTest::newRow("10 in low word first") << "2" << registers({0x0000, 0x4120}) << QStringList{"10", "-", "-", "-", "-"};
    // The pairs give 10 in cell 0 and 0xBF800000 = -1 in cell 2. The fifth register has no
    // partner, so cell 4 stays unwritten.
    QTest::newRow("length 5") << "5" << registers({0, 0x4120, 0, 0xBF80, 0x4120})
                              << QStringList{"10", "-", "-1", "-", "-"};
    QTest::newRow("length 1") << "1" << registers({0x4120}) << QStringList{"-", "-", "-", "-", "-"};
    // 0x3DCCCCCD is the float nearest to 0.1, a little above it. The cell must show the short
    // "0.1" and not the digits that appear when it is widened to a double.
    QTest::newRow("0.1") << "2" << registers({0xCCCD, 0x3DCC}) << QStringList{"0.1", "-", "-", "-", "-"};
}

void GenericPollEngineTest::floatsFromRegisterPairs()
{
    QFETCH(QString, length);
    QFETCH(Bytes, data);
    QFETCH(QStringList, cells);
    Rig rig(false);
    rig.host.format = ValueFormat::Float;
    rig.host.lengths[0] = length;
    rig.tick();
    rig.reply(readReply(3, data));
    for (int cell = 0; cell < 5; ++cell)
        QCOMPARE(rig.host.values[0][cell].value_or(QStringLiteral("-")), cells[cell]);
}

void GenericPollEngineTest::formatChangeShowsTheRegistersLastReceived_data()
{
    QTest::addColumn<QList<QList<int>>>("replies");  // window 1's, in turn; each reads as many registers as it holds
    QTest::addColumn<ValueFormat>("before");
    QTest::addColumn<ValueFormat>("after");
    QTest::addColumn<QStringList>("cells");  // cells 0 to 5 after the change; "-" never written

    const QList<QList<int>> five{{10, 17, 24, 31, 38}};
    QTest::newRow("decimal to hex") << five << ValueFormat::Decimal << ValueFormat::Hex
                                    << QStringList{"000AH", "0011H", "0018H", "001FH", "0026H", "-"};
    QTest::newRow("hex to unsigned") << QList<QList<int>>{{0xFFFF, 0x8000}} << ValueFormat::Hex
                                     << ValueFormat::UnsignedDecimal << QStringList{"65535", "32768", "-", "-", "-", "-"};
    QTest::newRow("unsigned to decimal") << QList<QList<int>>{{0xFFFF, 0x8000}} << ValueFormat::UnsignedDecimal
                                         << ValueFormat::Decimal << QStringList{"-1", "-32768", "-", "-", "-", "-"};
    // The odd cells keep what the reply showed; an odd count's last register stands alone.
    QTest::newRow("decimal to float, odd count")
        << QList<QList<int>>{{0, 0x4120, 0, 0xBF80, 7}} << ValueFormat::Decimal << ValueFormat::Float
        << QStringList{"10", "16672", "-1", "-16512", "7", "-"};
    // Under Float the reply wrote no text in cells 1 and 2, yet the change to Hex fills them. The
    // engine therefore has to keep the registers themselves; they can't be recovered from the
    // texts shown.
    QTest::newRow("float to hex") << QList<QList<int>>{{0, 0x4120, 5}} << ValueFormat::Float << ValueFormat::Hex
                                  << QStringList{"0000H", "4120H", "0005H", "-", "-", "-"};
    // A shorter reply leaves the cells past it with the registers an earlier one brought.
    QTest::newRow("shorter reply since") << QList<QList<int>>{{1, 2, 3}, {7, 8}} << ValueFormat::Decimal
                                         << ValueFormat::Hex << QStringList{"0007H", "0008H", "0003H", "-", "-", "-"};
}

void GenericPollEngineTest::formatChangeShowsTheRegistersLastReceived()
{
    QFETCH(QList<QList<int>>, replies);
    QFETCH(ValueFormat, before);
    QFETCH(ValueFormat, after);
    QFETCH(QStringList, cells);
    Rig rig(true);
    rig.host.windows = 2;
    rig.host.format = before;
    for (const QList<int>& values : replies) {
        // The length must equal the number of registers in the reply, or its byte count wouldn't
        // fit the request and it would be refused.
        rig.host.lengths[0] = QString::number(values.size());
        // Makes the next tick ask window 1 again. With two active windows, the second reply would
        // otherwise answer window 2, which has to stay without registers for the last check.
        rig.state.pollStep = 0;
        rig.tick();
        Bytes data;
        for (int value : values) {
            data.push_back(static_cast<std::uint8_t>(value >> 8));
            data.push_back(static_cast<std::uint8_t>(value & 0xFF));
        }
        rig.reply(readReply(3, data));
    }

    rig.host.format = after;
    // Rewrites the cells from the registers kept, without a request or a reply in between.
    rig.engine.showRegistersAgain();
    for (int cell = 0; cell < 6; ++cell)
        QCOMPARE(rig.host.values[0][cell].value_or(QStringLiteral("-")), cells[cell]);
    // Window 2 has received nothing, so nothing is shown in it.
    for (int cell = 0; cell < 60; ++cell)
        QVERIFY(!rig.host.values[1][cell]);
}

void GenericPollEngineTest::refusedWriteShowsInItsWindow_data()
{
    addProtocols();
}

void GenericPollEngineTest::refusedWriteShowsInItsWindow()
{
    QFETCH(bool, rtu);
    Rig rig(rtu);
    rig.host.windows = 3;
    const WireForm form = rtu ? WireForm::Rtu : WireForm::Tcp;
    rig.tick();

    // Accepted: nothing shows.
    stageWrite(rig.state, buildWriteSingleRegister(form, 1, 4, 5), 1);
    rig.tick();
    // An accepted single write is answered by its echo: function 6, address 4, value 5.
    rig.reply({6, 0, 4, 0, 5});
    QCOMPARE(rig.host.errorShown, (std::array<bool, 4>{}));
    QVERIFY(rig.host.messages.isEmpty());

    // Refused: the window it came from shows the error, and the operator is told once.
    stageWrite(rig.state, buildWriteSingleRegister(form, 1, 4, 5), 1);
    rig.tick();
    // 0x86 is function 6 with the top bit set, which marks an exception, and 0x0A is its code. The
    // message gives the code as two hex digits.
    rig.reply({0x86, 0x0A});
    QCOMPARE(rig.host.errorShown, (std::array<bool, 4>{false, true, false, false}));
    // The same refusal arrives twice for one write. The message list must still hold one entry.
    rig.reply({0x86, 0x0A});
    QCOMPARE(rig.host.messages, QStringList{QStringLiteral("写入被拒绝，异常码: 0A")});
    for (int cell = 0; cell < 60; ++cell)
        QVERIFY(!rig.host.values[1][cell]);
}

void GenericPollEngineTest::tcpLateRefusalShowsInItsWindow_data()
{
    QTest::addColumn<Bytes>("reply");  // to the write, after later requests went out
    QTest::addColumn<int>("reads");    // reads sent between the write and its reply
    QTest::addColumn<bool>("told");
    const Bytes refusal{0x86, 0x0A};
    QTest::newRow("refusal after the next read") << refusal << 1 << true;
    QTest::newRow("refusal after a dozen reads") << refusal << 12 << true;
    QTest::newRow("echo after the next read") << Bytes{6, 0, 4, 0, 5} << 1 << false;
    // The ids have come round: the write's id went out again with a read.
    QTest::newRow("refusal after the ids came round") << refusal << 65537 << false;
}

// A gateway slower than the send interval refuses a write after the next
// read went out: told in the window the write came from, and no window's
// wait or values change.
void GenericPollEngineTest::tcpLateRefusalShowsInItsWindow()
{
    QFETCH(Bytes, reply);
    QFETCH(int, reads);
    QFETCH(bool, told);
    Rig rig(false);
    rig.host.windows = 3;
    rig.host.lengths.fill(QStringLiteral("1"));
    rig.tick();
    stageWrite(rig.state, buildWriteSingleRegister(WireForm::Tcp, 1, 4, 5), 1);
    rig.tick();
    // Saved before the reads below go out, because lastRequest() would then give the newest read.
    // The late reply must carry the write's own transaction id to be matched to it.
    const Bytes request = rig.lastRequest();
    const Bytes toWrite = tcpFrame(static_cast<std::uint16_t>(request[0] << 8 | request[1]), reply);
    // With 65537 reads the 16-bit ids run out and start over. One of those reads has then used the
    // write's id again, so the refusal can no longer be laid to the write, and nothing is told.
    for (int read = 0; read < reads; ++read)
        rig.tick();
    const int window = rig.state.stepInFlight;
    // Set after the ticks, on the window now in flight. If the late answer were mistaken for that
    // window's reply, the count and the time-out lamp would be cleared, which the checks below
    // would catch.
    rig.state.windowTcpTimeoutCounts[window - 1] = 1;
    rig.host.timeoutShown[window - 1] = true;

    rig.tcp.deliver(toWrite);
    rig.tcp.deliver(toWrite);  // the same refusal again
    QCOMPARE(rig.host.messages, told ? QStringList{QStringLiteral("写入被拒绝，异常码: 0A")} : QStringList{});
    QCOMPARE(rig.host.errorShown, (std::array<bool, 4>{false, told, false, false}));
    // The read in flight still waits for its own reply, and nothing is shown.
    QVERIFY(rig.timeouts[window - 1].isRunning());
    QVERIFY(rig.host.timeoutShown[window - 1]);
    QCOMPARE(int(rig.state.windowTcpTimeoutCounts[window - 1]), 1);
    QCOMPARE(int(rig.state.stepInFlight), window);
    for (const auto& values : rig.host.values)
        QVERIFY(std::none_of(values.begin(), values.end(), [](const auto& value) { return value.has_value(); }));

    // And takes it when it comes.
    rig.reply(readReply(3, registers({7})));
    QCOMPARE(rig.host.values[window - 1][0], std::optional<QString>(QStringLiteral("7")));
    QVERIFY(!rig.timeouts[window - 1].isRunning());
}

void GenericPollEngineTest::lateRtuReplyIsReadBeforeTheNextRequest()
{
    Rig rig(true);
    rig.host.lengths[0] = QStringLiteral("1");
    rig.tick();
    // The send tick comes before the receive tick the last request armed.
    rig.serial.receive(withCrc({1, 3, 2, 0, 42}));
    // The send tick has to read the waiting bytes before it sends, while window 1's request is
    // still the one they answer. The receive timer must then run again for the request just sent.
    rig.tick();
    QCOMPARE(rig.host.values[0][0], std::optional<QString>(QStringLiteral("42")));
    QVERIFY(rig.receiveTimer.isRunning());
}

void GenericPollEngineTest::rtuReplyMustFitTheRequestSent_data()
{
    QTest::addColumn<bool>("staged");   // a write of one register staged from window 2, else window 2's read
    QTest::addColumn<bool>("afterReceiveTick");  // the bytes come once the receive tick has found none
    QTest::addColumn<Bytes>("pdu");     // what arrives, function code onwards
    QTest::addColumn<bool>("taken");

    // Window 1 reads 10 holding registers, window 2 10 input registers; window 1's reply is late.
    const Bytes ten = registers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // RTU frames carry no transaction id, so a reply can be told from a late one just by its
    // station, function and byte count. Giving the windows functions 3 and 4 makes window 1's late
    // reply recognisable while window 2 is in flight.
    QTest::newRow("window 1's late reply") << false << false << readReply(3, ten) << false;
    QTest::newRow("window 1's late exception") << false << false << Bytes{0x83, 2} << false;
    QTest::newRow("window 2's reply") << false << false << readReply(4, ten) << true;
    QTest::newRow("window 2's exception") << false << false << Bytes{0x84, 2} << true;
    // The function is right, but 2 data bytes come where 10 registers need 20.
    QTest::newRow("window 2's function, other count") << false << false << readReply(4, registers({1})) << false;
    QTest::newRow("window 2's reply after the receive tick") << false << true << readReply(4, ten) << false;
    QTest::newRow("window 1's late exception at a write") << true << false << Bytes{0x83, 2} << false;
    // The write has function 6, so its refusal comes as 0x86. In the row above, 0x83 belongs to a
    // read of function 3 and mustn't be reported as a refused write.
    QTest::newRow("the write refused") << true << false << Bytes{0x86, 2} << true;
}

void GenericPollEngineTest::rtuReplyMustFitTheRequestSent()
{
    QFETCH(bool, staged);
    QFETCH(bool, afterReceiveTick);
    QFETCH(Bytes, pdu);
    QFETCH(bool, taken);
    Rig rig(true);
    rig.host.windows = 2;
    rig.host.starts[1] = QStringLiteral("101");
    rig.host.lengths = {QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("10")};
    rig.state.windowFunctionCodes = {3, 4, 3, 3};
    rig.host.timeoutShown = {true, true, false, false};
    rig.tick();
    // Fires with nothing on the line, so window 1's wait stays open and its reply can come late,
    // during the next request.
    rig.receiveTimer.fire();  // window 1 has no reply yet
    if (staged)
        stageWrite(rig.state, buildWriteSingleRegister(WireForm::Rtu, 1, 104, 5), 1);
    rig.tick();
    const Bytes reply = rtuFrame(1, pdu);
    // Here window 2's reply misses its receive tick and is still on the line when the next tick
    // asks window 1 with function 3. It must be cleared away and given to neither window.
    if (afterReceiveTick) {
        rig.receiveTimer.fire();
        rig.serial.receive(reply);
        rig.tick();  // window 1 again
        rig.receiveTimer.fire();
    } else {
        rig.replyRaw(reply);
    }

    QVERIFY(rig.serial.waiting.empty());
    for (int cell = 0; cell < 60; ++cell)
        QVERIFY(!rig.host.values[0][cell]);
    // A staged write has no time-out of its own to check, so the result is read from the message
    // and from window 2's error lamp.
    if (staged) {
        QCOMPARE(rig.host.messages.size(), taken ? 1 : 0);
        QCOMPARE(rig.host.errorShown[1], taken);
        return;
    }
    // Taken or not, the wait of the window in flight ends only with its own reply.
    const int window = afterReceiveTick ? 1 : 2;
    QCOMPARE(!rig.timeouts[window - 1].isRunning(), taken);
    QCOMPARE(!rig.host.timeoutShown[window - 1], taken);
    // A taken reply turns the error lamp on when its function code has the top bit set, as in
    // 0x84. A normal one, such as 4, writes the cells instead.
    QCOMPARE(rig.host.errorShown[window - 1], taken && pdu[0] > 0x80);
    QCOMPARE(rig.host.values[1][0].has_value(), taken && pdu[0] < 0x80);
    QVERIFY(rig.host.messages.isEmpty());
}

void GenericPollEngineTest::anyReplyBytesAreSafe_data()
{
    addProtocols();
}

void GenericPollEngineTest::anyReplyBytesAreSafe()
{
    QFETCH(bool, rtu);
    // Every length of reply, each byte a function code, byte count or data,
    // at every window length and format, for a window and a staged write.
    for (int length : {1, 7, 8, 9, 59, 60}) {
        // The length list holds both bounds, 1 and 60, and odd values that leave a register
        // without a partner under Float.
        for (ValueFormat format : {ValueFormat::Decimal, ValueFormat::Float}) {
            Rig rig(rtu);
            rig.host.lengths[0] = QString::number(length);
            rig.host.format = format;
            rig.state.windowFunctionCodes[0] = 3;
            // Sizes run past the longest proper reply: 60 registers are 120 data bytes, which make
            // a frame of 125 bytes in RTU and 129 in TCP.
            for (int size = 0; size < 140; ++size) {
                // For function 3, the fills include the function itself, its exception 0x83, and
                // 0x78 = 120, the byte count of 60 registers. There are no checks in the loop: the
                // test passes by getting to its end.
                for (std::uint8_t fill : {0x00, 0x01, 0x03, 0x83, 0x78, 0xFF}) {
                    rig.tick();
                    Bytes reply(size, fill);
                    // Station 1 is the one asked, so this gets the RTU bytes past the station
                    // check and on to the later ones.
                    if (size > 0 && rtu)
                        reply[0] = 1;
                    rig.replyRaw(reply);
                    // At every tenth size the next tick sends this write in place of a read, so
                    // the bytes that follow are also tried as the answer to a write.
                    if (size % 10 == 0)
                        stageWrite(rig.state, buildWriteSingleCoil(rtu ? WireForm::Rtu : WireForm::Tcp, 1, 0, true), 0);
                }
            }
        }
    }
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(GenericPollEngineTest)
#include "tst_generic_poll_engine.moc"
