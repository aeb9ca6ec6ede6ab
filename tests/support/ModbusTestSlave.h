#pragma once

// A real Modbus slave for tests, on libmodbus, served by a thread of its own
// so that the code under test meets a true peer while the test's event loop
// runs. The slave is ready when constructed and stops when destroyed.
//
//     ModbusTestSlave slave{ModbusTestSlave::Tcp{}};    // 127.0.0.1, a free port
//     link.setRemote("127.0.0.1", slave.port());
//
//     ModbusTestSlave slave{ModbusTestSlave::Rtu{1}};   // station 1 on a pseudo-terminal
//     // the program opens slave.devicePath(), e.g. /dev/pts/7 (link it as comN
//     // in a temporary ports folder to reach it by port number)
//     ModbusTestSlave second{ModbusTestSlave::Rtu{2, &slave}};   // station 2 on the same line
//
//     slave.setHoldingRegister(2, 0x0105);
//     slave.misbehave(ModbusTestSlave::Fault::exception(2));   // the next request
//     ... let the program poll ...
//     QTRY_COMPARE(slave.requestCount(), 1);
//     QCOMPARE(hexOf(slave.requests().front()), hexOf(expectedRequest));   // Hex.h
//
// Every request that arrives is recorded byte for byte (RTU with its CRC, TCP
// with its MBAP header), answered or not; slaves on one serial line each
// record every request on it. Over TCP any unit identifier is answered; over
// RTU only the station's requests with a good CRC. A request
// ends with its length (function codes 01 to 06, 15, 16; the MBAP length)
// or with 20 ms of silence on the line; one that ends early is not answered.
// The map holds MapSize coils, discrete inputs, holding and input registers
// from address 0; requests beyond it get libmodbus's exception replies.

#include "core/Bytes.h"
#include "core/ModbusFrames.h"

#include <QString>

#include <termios.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct _modbus;
struct _modbus_mapping_t;

class ModbusTestSlave {
public:
    static constexpr int MapSize = 1000;

    struct Tcp {
        // Any address in 127.0.0.0/8; port 0 picks a free one (see port()).
        QString address = QStringLiteral("127.0.0.1");
        std::uint16_t port = 0;
    };
    struct Rtu {
        int station = 1;
        // Another slave's line, to answer on beside it as a second controller
        // on one RS-485 line: no pseudo-terminal of its own, and served by
        // that slave's thread. That slave must outlive this one.
        ModbusTestSlave* line = nullptr;
    };

    // What the slave does to its reply instead of sending it as built.
    struct Fault {
        enum class Kind { NoReply, Delay, Exception, OtherStation, BadCrc, CutShort, Replace };
        Kind kind;
        int amount = 0;  // Delay: milliseconds; Exception: the code; CutShort: bytes kept
        Bytes bytes;     // Replace: sent instead of the reply
        int lateBy = 0;  // any other kind: milliseconds before its reply goes out

        static Fault noReply() { return {Kind::NoReply, 0, {}}; }
        static Fault delay(int milliseconds) { return {Kind::Delay, milliseconds, {}}; }
        // An exception reply with this code; the request is not carried out.
        static Fault exception(int code) { return {Kind::Exception, code, {}}; }
        // RTU: station + 1 with the CRC made good again; TCP: unit identifier + 1.
        static Fault otherStation() { return {Kind::OtherStation, 0, {}}; }
        // RTU: the CRC's high byte inverted; TCP has no CRC and sends the reply as built.
        static Fault badCrc() { return {Kind::BadCrc, 0, {}}; }
        static Fault cutShort(int keptBytes) { return {Kind::CutShort, keptBytes, {}}; }
        // Exactly these bytes: garbage, or a reply crafted to the byte.
        static Fault replaceWith(Bytes reply) { return {Kind::Replace, 0, std::move(reply)}; }

        // This fault's reply, sent `milliseconds` late: an exception reply
        // from a slow gateway.
        Fault late(int milliseconds) const
        {
            Fault delayed = *this;
            delayed.lateBy = milliseconds;
            return delayed;
        }
    };

    // Throw std::system_error when the port or pseudo-terminal cannot be
    // made, std::invalid_argument for an address off the loopback net.
    explicit ModbusTestSlave(Tcp where);
    explicit ModbusTestSlave(Rtu where);
    ~ModbusTestSlave();
    ModbusTestSlave(const ModbusTestSlave&) = delete;
    ModbusTestSlave& operator=(const ModbusTestSlave&) = delete;

    // TCP: the port it listens on.
    std::uint16_t port() const { return port_; }
    // RTU: the pseudo-terminal the program under test opens.
    QString devicePath() const { return devicePath_; }
    // RTU: the line as the program set it up. A pseudo-terminal keeps the
    // baud rate and stop bits, but always shows 8 data bits and no parity bit.
    termios line() const;

    // Faults for the next `requests` requests the slave answers, after the
    // ones already waiting. Requests carried out still change the map.
    void misbehave(const Fault& fault, int requests = 1);
    // A fault for the next request of this function code the slave answers,
    // whatever requests of other codes come before it (a write among reads).
    // It takes that request's turn before the faults of misbehave().
    void misbehaveOn(std::uint8_t functionCode, const Fault& fault);

    std::vector<Bytes> requests() const;
    int requestCount() const;
    void clearRequests();

    // CPU time the slave's thread has used so far, so that a measurement of
    // the process it serves in can leave the slave out.
    std::chrono::nanoseconds cpuTime() const;

    // TCP: closes every client connection, as a controller that restarts.
    void dropConnections();

    // The map; addresses 0 to MapSize - 1, anything else throws std::out_of_range.
    void setCoil(int address, bool on);
    bool coil(int address) const;
    void setDiscreteInput(int address, bool on);
    bool discreteInput(int address) const;
    void setHoldingRegister(int address, std::uint16_t value);
    std::uint16_t holdingRegister(int address) const;
    void setInputRegister(int address, std::uint16_t value);
    std::uint16_t inputRegister(int address) const;

private:
    struct Peer {
        int fd;
        Bytes pending;
    };

    ModbusTestSlave(WireForm form, _modbus* context);
    void start();
    void run();
    void acceptClients(std::vector<Peer>& peers) const;
    bool readFrom(Peer& peer);
    void serveLine(int fd, const Bytes& request, bool complete);
    void serve(int fd, const Bytes& request, bool complete);
    bool answers(const Bytes& request, bool complete) const;
    Bytes reply(const Bytes& request, const Fault* fault);
    void alter(Bytes& reply, const Fault& fault) const;
    bool pause(int milliseconds);
    void wakeUp() const;
    void drainWake() const;
    void send(int fd, const Bytes& bytes) const;
    std::size_t frameLength(const Bytes& pending) const;
    static void checkAddress(int address);

    const WireForm form_;
    int station_ = 0;
    _modbus* context_;
    _modbus_mapping_t* map_;
    // libmodbus sends every reply it builds into this socket pair, so that
    // the slave can look at a reply and alter it before it goes out.
    int captureIn_ = -1;
    int captureOut_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int listener_ = -1;
    int ptyMaster_ = -1;
    // Held open so that the pseudo-terminal survives the program's closing it.
    int ptySlave_ = -1;
    std::uint16_t port_ = 0;
    QString devicePath_;
    // RTU: the slave whose line this one answers on, or the slaves that
    // answer on this one's line.
    ModbusTestSlave* lineOwner_ = nullptr;
    std::vector<ModbusTestSlave*> lineMates_;
    std::mutex lineMutex_;

    mutable std::mutex mutex_;
    std::vector<Bytes> requests_;
    std::deque<Fault> faults_;
    std::vector<std::pair<std::uint8_t, Fault>> functionFaults_;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> dropping_ = false;
    std::thread thread_;
    clockid_t cpuClock_{};
};
