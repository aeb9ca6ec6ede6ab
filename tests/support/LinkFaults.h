#pragma once

// The link faults after which every screen tells the operator, injected on a
// screen fixture's fake links, with the message each ends in.

#include "core/Failure.h"

#include <QString>
#include <QTest>

enum class LinkFault { TcpTimeouts, TcpError, TcpSendFails, SerialWriteFails };

struct LinkFaultCase {
    LinkFault fault;
    const char* name;
    const char* message;
};

inline constexpr LinkFaultCase LinkFaultCases[] = {
    {LinkFault::TcpTimeouts, "sixth tcp time-out", "超时太长，连接断开"},
    {LinkFault::TcpError, "tcp error", "错误代码: 10054;描述:Connection reset"},
    {LinkFault::TcpSendFails, "tcp send fails", "错误代码: 10057;描述:link down"},
    {LinkFault::SerialWriteFails, "adapter pulled", "错误代码: 9008;描述:No such device"},
};

inline bool faultIsOverRtu(LinkFault fault)
{
    return fault == LinkFault::SerialWriteFails;
}

// `replyTimeout` names the timer of the request in flight: "Timercs" on a
// device screen, "Timercs1" for the generic screen's first window.
template <class Fixture>
void injectLinkFault(Fixture& f, LinkFault fault, const char* replyTimeout)
{
    switch (fault) {
    case LinkFault::TcpTimeouts:
        f.sendTick();
        for (int i = 0; i < 6; ++i)
            f.timer(replyTimeout).fire();
        break;
    case LinkFault::TcpError:
        f.tcp().fail(10054, QStringLiteral("Connection reset"));
        break;
    case LinkFault::TcpSendFails:
        f.tcp().sendFailure = Failure{10057, QStringLiteral("link down")};
        f.sendTick();
        break;
    case LinkFault::SerialWriteFails:
        f.serial().writeFailure = Failure{9008, QStringLiteral("No such device")};
        f.sendTick();
        break;
    }
}
