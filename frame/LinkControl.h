#pragma once

#include "core/SharedState.h"
#include "platform/SerialLink.h"
#include "platform/TcpLink.h"
#include "platform/Timer.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

// The poll timers' intervals for one baud rate.
struct PollIntervals {
    int send;
    int receive;       // just below send, so a reply is read before the next request
    int replyTimeout;
};

// Baud texts, compared exactly, and their intervals; a text not listed keeps
// the intervals the screen had.
struct SerialIntervalRow {
    QString baudText;
    PollIntervals intervals;
};
using SerialIntervalTable = std::vector<SerialIntervalRow>;

// The serial panel's texts as the operator left them.
struct SerialPanelTexts {
    QString port;  // "COM3"
    QString baud;
    QString parity;
    QString dataBits;
    QString stopBits;
};

// The timers a screen's link handling starts and stops. A screen has one
// reply time-out per poll window; window n's is replyTimeouts[n - 1].
struct LinkTimers {
    Timer& send;
    Timer& receive;
    Timer& linkWait;
    std::vector<Timer*> replyTimeouts;
};

// What the link handling shows on its screen.
class LinkView {
public:
    enum class TcpShown { Idle, Connecting, Connected };

    virtual ~LinkView() = default;

    // "断开" on the port button, the green lamp and locked lists while open;
    // the start button is enabled exactly while the port is open.
    virtual void showSerialPort(bool open) = 0;
    // 连接 enabled only while idle, the lamp green and start enabled while connected.
    virtual void showTcpLink(TcpShown shown) = 0;
    // The start button's caption: "停止通讯" while polling runs, else "开始通讯".
    virtual void showPolling(bool running) = 0;
    virtual void setNotConnectedShown(bool shown) = 0;            // "未连接", every window
    virtual void setTimeoutShown(int window, bool shown) = 0;     // "数据接收超时" of window 1..n
    virtual void setErrorShown(int window, bool shown) = 0;       // the error label of window 1..n
    // Where the operator's keyboard goes when a connection button is used.
    virtual void moveFocusForLinkButton() {}
    virtual void showMessage(const QString& text) = 0;
};

// Opens and closes a screen's serial port or TCP link and supervises it:
// start of polling, the six-second link wait, the reply time-outs with their
// status labels, and the sixth TCP time-out in a row of one window that gives
// the link up. It knows no widget: the screen calls its handlers from the
// panel's buttons and the timers, and it shows everything through LinkView.
// Each connection it opens begins a new link in the record of words read.
//
// The links, timers, view and state must outlive it.
class LinkControl {
public:
    struct Settings {
        SerialIntervalTable serialIntervals;
        // Consecutive TCP time-outs, one count per reply time-out timer.
        std::span<std::uint8_t> tcpTimeoutCounts;
        // The generic screen starts every new link with its counts at 0; a
        // device screen keeps its count until a reply or the sixth time-out.
        bool countsClearedAtStart = false;
    };

    LinkControl(SharedState& state, LinkView& view, SerialLink& serial, TcpLink& tcp, LinkTimers timers,
                Settings settings);

    void setTcpPort(quint16 port) { tcpPort_ = port; }
    bool polling() const { return timers_.send.isRunning(); }

    // The port button: opens the port when closed, else closes it.
    void toggleSerialPort(const SerialPanelTexts& panel);
    void closeSerialPort();
    void connectTcp(const QString& host);  // 连接
    void disconnectTcp();                  // 断开

    void onLinkWaitTick();
    void onConnected();
    void onTcpError(int number, const QString& description);
    void onReplyTimeout(int window);

    // Whether a write may be staged now: only while the send tick runs,
    // since a write staged without it would be dropped at the next start.
    // If not, the operator is told why.
    bool acceptsWrite();

    // A request could not go out: polling stops and the link closes before
    // the operator is told, so no further tick fails behind the message.
    void stopAfterSendFailure(const Failure& failure);

    // A window taken out of the cycle: its time-out ends and its labels and
    // count go, so that no time-out of a window nobody sees drops the link.
    void endReplyTimeout(int window);

private:
    void openSerialPort(const SerialPanelTexts& panel);
    void startPolling();
    void stopReplyTimeouts();
    int windowCount() const { return static_cast<int>(timers_.replyTimeouts.size()); }

    SharedState& state_;
    LinkView& view_;
    SerialLink& serial_;
    TcpLink& tcp_;
    LinkTimers timers_;
    Settings settings_;
    quint16 tcpPort_ = 502;
    bool serialOpen_ = false;
};
