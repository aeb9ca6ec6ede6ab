/*
 * Keeps the view, the timers and the shared poll state in step with the screen's serial or TCP
 * link. Either kind of link, once up, goes through startPolling; closing either stops the send
 * timer, whose running is what polling() reports. Ticks, TCP errors and failed sends that end a
 * link use the same close methods as the buttons, and the message comes after the close.
 */
#include "LinkControl.h"

#include "core/WriteRefusals.h"
#include "platform/SerialPortResolver.h"

#include <algorithm>

namespace {

constexpr int LinkWaitTicks = 6;
constexpr int TcpTimeoutsToDisconnect = 6;

}  // namespace

LinkControl::LinkControl(SharedState& state, LinkView& view, SerialLink& serial, TcpLink& tcp, LinkTimers timers,
                         Settings settings)
    : state_(state),
      view_(view),
      serial_(serial),
      tcp_(tcp),
      timers_(std::move(timers)),
      settings_(std::move(settings))
{
}

// Hides the labels as well as stopping the timers, but leaves the TCP time-out counts as they are.
void LinkControl::stopReplyTimeouts()
{
    for (int window = 1; window <= windowCount(); ++window) {
        view_.setTimeoutShown(window, false);
        view_.setErrorShown(window, false);
        timers_.replyTimeouts[window - 1]->stop();
    }
}

// ---- Serial port ----

void LinkControl::toggleSerialPort(const SerialPanelTexts& panel)
{
    view_.moveFocusForLinkButton();
    if (serialOpen_)
        closeSerialPort();
    else
        openSerialPort(panel);
}

void LinkControl::openSerialPort(const SerialPanelTexts& panel)
{
    // Takes its failure by value so that two cases can be reworded; others keep the description
    // they came with. Each early return below leaves serialOpen_ false, so the next press tries to
    // open again.
    const auto fail = [this](Failure failure) {
        if (failure.number == FailureNumber::InvalidPort)
            failure.description = QStringLiteral("无效的串口");
        else if (failure.number == FailureNumber::PortInUse)
            failure.description = QStringLiteral("串口被占用");
        view_.showMessage(errorMessageText(failure));
    };

    const Expected<int> portNumber = portNumberFromText(panel.port);
    if (!portNumber)
        return fail(portNumber.failure());
    serial_.setPortNumber(*portNumber);
    // Baud, parity, data bits, stop bits: the device panel's initial texts give "19200,E,8,1".
    const QString settings = panel.baud + QLatin1Char(',') + panel.parity + QLatin1Char(',') + panel.dataBits
                             + QLatin1Char(',') + panel.stopBits;
    if (const Status failure = serial_.setSettings(settings))
        return fail(*failure);
    if (const Status failure = serial_.open())
        return fail(*failure);

    serialOpen_ = true;
    // The line may lead to another controller now: nothing read before counts.
    state_.wordsRead.beginLink();
    view_.showSerialPort(true);
    stopReplyTimeouts();
    // Done before startPolling arms the send timer. The loop has no break, so of two rows with the
    // same text the later would win.
    for (const SerialIntervalRow& row : settings_.serialIntervals) {
        if (row.baudText == panel.baud) {
            timers_.send.setInterval(row.intervals.send);
            timers_.receive.setInterval(row.intervals.receive);
            for (Timer* timeout : timers_.replyTimeouts)
                timeout->setInterval(row.intervals.replyTimeout);
        }
    }
    startPolling();
    view_.setNotConnectedShown(false);
}

void LinkControl::closeSerialPort()
{
    serial_.close();
    serialOpen_ = false;
    view_.showSerialPort(false);
    view_.showPolling(false);
    timers_.send.stop();
    // A send tick may have armed this timer just before; its tick would then read from the closed
    // port.
    timers_.receive.stop();
    stopReplyTimeouts();
    view_.setNotConnectedShown(true);
}

// ---- Polling ----

void LinkControl::startPolling()
{
    view_.showPolling(true);
    // Only the send timer starts here: on a serial link each send tick arms the receive timer.
    timers_.send.arm();
    // A write staged while polling was stopped is dropped here.
    state_.pollStep = 0;
    stopReplyTimeouts();
    if (settings_.countsClearedAtStart && !state_.isRtu())
        std::fill(settings_.tcpTimeoutCounts.begin(), settings_.tcpTimeoutCounts.end(), 0);
}

void LinkControl::onReplyTimeout(int window)
{
    view_.setTimeoutShown(window, true);
    view_.setErrorShown(window, false);
    if (state_.isRtu())
        return;
    // A reference, so the count survives a disconnect unless countsClearedAtStart is set: after
    // four time-outs and a reconnection, two more without a reply reach six and close the link.
    std::uint8_t& count = settings_.tcpTimeoutCounts[window - 1];
    count += 1;
    if (count >= TcpTimeoutsToDisconnect) {
        disconnectTcp();
        // disconnectTcp keeps the counts; left at six, this one could close the next link on its
        // first time-out.
        count = 0;
        view_.showMessage(QStringLiteral("超时太长，连接断开"));
    }
}

void LinkControl::endReplyTimeout(int window)
{
    timers_.replyTimeouts[window - 1]->stop();
    view_.setTimeoutShown(window, false);
    view_.setErrorShown(window, false);
    settings_.tcpTimeoutCounts[window - 1] = 0;
}

bool LinkControl::acceptsWrite()
{
    if (polling())
        return true;
    view_.showMessage(NotConnectedWriteText);
    return false;
}

void LinkControl::stopAfterSendFailure(const Failure& failure)
{
    timers_.send.stop();
    if (state_.isRtu())
        closeSerialPort();
    else
        disconnectTcp();
    view_.showMessage(errorMessageText(failure));
}

// ---- TCP link ----

void LinkControl::connectTcp(const QString& host)
{
    view_.moveFocusForLinkButton();
    // In any state but Closed, a press moves the focus and does nothing more.
    if (tcp_.state() != TcpLink::Closed)
        return;
    tcp_.setRemote(host, tcpPort_);
    tcp_.connectToRemote();
    view_.showTcpLink(LinkView::TcpShown::Connecting);
    stopReplyTimeouts();
    state_.connectWaitTicks = 0;
    timers_.linkWait.arm();
}

void LinkControl::onLinkWaitTick()
{
    state_.connectWaitTicks += 1;
    // The sixth tick gives up; disconnectTcp stops this timer and zeroes the ticks.
    if (state_.connectWaitTicks >= LinkWaitTicks) {
        disconnectTcp();
        view_.showMessage(QStringLiteral("连接超时，请检查IP设置或者连线"));
    }
}

void LinkControl::onConnected()
{
    // Perhaps to another controller: nothing read before counts.
    state_.wordsRead.beginLink();
    view_.showTcpLink(LinkView::TcpShown::Connected);
    view_.setNotConnectedShown(false);
    startPolling();
    timers_.linkWait.stop();
    state_.connectWaitTicks = 0;
}

void LinkControl::onTcpError(int number, const QString& description)
{
    // Disconnected before the message, so polling cannot go on behind it.
    disconnectTcp();
    view_.showMessage(errorMessageText({number, description}));
}

void LinkControl::disconnectTcp()
{
    view_.moveFocusForLinkButton();
    tcp_.close();
    view_.showPolling(false);
    timers_.send.stop();
    view_.showTcpLink(LinkView::TcpShown::Idle);
    stopReplyTimeouts();
    view_.setNotConnectedShown(true);
    // Needed when the link is given up while still connecting; otherwise the wait would go on and
    // report a time-out later.
    timers_.linkWait.stop();
    state_.connectWaitTicks = 0;
}
