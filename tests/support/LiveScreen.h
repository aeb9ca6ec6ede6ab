#pragma once

// A device screen on the real serial port, TCP client and timers, and the
// steps that bring it to a libmodbus test slave over TCP loopback or a
// pseudo-terminal pair.

#include "LiveLinks.h"
#include "LivePlatform.h"
#include "ModbusTestSlave.h"
#include "ScreenFixture.h"

#include <QHostAddress>
#include <QLineEdit>

#include <memory>

using LiveScreen = BasicScreenFixture<LivePlatform>;

// Long enough for a whole poll cycle on a loaded machine.
constexpr int PollWait = 5000;

// A request of station 1 as the screen sends it over `protocol`.
inline Bytes requestOver(int protocol, const Bytes& pdu)
{
    return protocol == LiveScreen::Rtu ? rtuFrame(1, pdu) : tcpFrame(0, pdu);
}

inline std::vector<Bytes> requestsOver(int protocol, const std::vector<Bytes>& pdus)
{
    std::vector<Bytes> requests;
    for (const Bytes& pdu : pdus)
        requests.push_back(requestOver(protocol, pdu));
    return requests;
}

// A slave for station 1 over `protocol`: TCP on 127.0.0.1, RTU on a pty.
inline std::unique_ptr<ModbusTestSlave> slaveOver(int protocol)
{
    if (protocol == LiveScreen::Rtu)
        return std::make_unique<ModbusTestSlave>(ModbusTestSlave::Rtu{1});
    return std::make_unique<ModbusTestSlave>(ModbusTestSlave::Tcp{});
}

// What the slave recorded, over TCP with the transaction ids set to 0, as
// the tests write requests.
inline std::vector<Bytes> requestsWithIdZero(const ModbusTestSlave& slave, int protocol)
{
    std::vector<Bytes> requests = slave.requests();
    if (protocol == LiveScreen::Tcp) {
        for (Bytes& request : requests) {
            if (request.size() > 1)
                request = withTransactionId(request, 0);
        }
    }
    return requests;
}

// The index of the first recorded request equal to `request`, from `from` on;
// over TCP whatever its transaction id.
inline int indexOver(int protocol, const ModbusTestSlave& slave, const Bytes& request, int from = 0)
{
    const std::vector<Bytes> requests = requestsWithIdZero(slave, protocol);
    for (int i = from; i < static_cast<int>(requests.size()); ++i) {
        if (requests[i] == request)
            return i;
    }
    return -1;
}

inline int indexOf(const ModbusTestSlave& slave, const Bytes& request, int from = 0)
{
    return indexOver(LiveScreen::Rtu, slave, request, from);
}

inline int indexOfTcp(const ModbusTestSlave& slave, const Bytes& request)
{
    return indexOver(LiveScreen::Tcp, slave, request);
}

// The requests of one whole poll cycle and the first of the next, as the
// slave recorded them from the first request of step 1 on (TCP ids set to 0).
inline std::vector<Bytes> recordedCycle(int protocol, const ModbusTestSlave& slave, const Bytes& firstStep, int steps)
{
    const int first = indexOver(protocol, slave, firstStep);
    const std::vector<Bytes> requests = requestsWithIdZero(slave, protocol);
    if (first < 0 || static_cast<int>(requests.size()) < first + steps + 1)
        return {};
    return std::vector<Bytes>(requests.begin() + first, requests.begin() + first + steps + 1);
}
