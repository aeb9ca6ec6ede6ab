/*
 * Runs one controller's window by joining its widgets, timers and links to a PollEngine and a
 * LinkControl. Timer ticks and TCP signals go through the constructor's connections to one of
 * these two, which answer by calling the window's overrides to change labels, captions and lamps.
 * Controls named in the model's tables are found through controls_. The window registers itself in
 * the shared state as construction ends and withdraws as the first act of destruction.
 */
#include "DeviceScreen.h"

#include "CommonRegisterMap.h"
#include "ScreenWidgets.h"

#include "core/Codecs.h"
#include "platform/DesignFont.h"
#include "platform/Twips.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// The device screens' intervals by baud rate: the receive tick falls just
// before the next send tick.
const SerialIntervalTable SerialIntervals = {
    {QStringLiteral("9600"), {250, 240, 2000}},
    {QStringLiteral("19200"), {150, 140, 2000}},
    {QStringLiteral("38400"), {120, 110, 2000}},
    {QStringLiteral("57600"), {120, 110, 2000}},
};

}  // namespace

// The state, platform and model are kept by reference and must outlive the window. The order of
// the body matters: links and timers must exist before LinkControl and PollEngine take references
// to them, and the window must be built before a control is looked up by name.
DeviceScreen::DeviceScreen(SharedState& state, Platform& platform, const ModelDescriptor& model, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      state_(state),
      platform_(platform),
      model_(model),
      deviceKey_(model.name + QStringLiteral("PLC")),
      MSComm1_(platform.makeSerialLink())
{
    // Closing deletes the window, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(model.name);
    setWindowTitle(model.name + QStringLiteral("PLC 通讯测试"));
    setFixedSize(twips(9885), twips(8595));
    setFont(designFont());

    // release() and setParent pass ownership to the window. Children die in the base class
    // destructor, after link_ and engine_, so neither outlives the objects it refers to.
    Winsock1_ = platform.makeTcpLink().release();
    Winsock1_->setParent(this);
    Winsock1_->setObjectName(QStringLiteral("Winsock1"));
    Timerfs_ = makeOwnedTimer(platform, *this, QStringLiteral("Timerfs"), 300);
    Timerjs_ = makeOwnedTimer(platform, *this, QStringLiteral("Timerjs"), model.receiveIntervalDesign);
    Timercs_ = makeOwnedTimer(platform, *this, QStringLiteral("Timercs"), 2000);
    Timerljcs_ = makeOwnedTimer(platform, *this, QStringLiteral("Timerljcs"), 1000);

    buildWindow();
    // The interface bases are private, so the conversion is made here, where it is accessible;
    // std::make_unique could not make it.
    LinkView& view = *this;
    link_ = std::make_unique<LinkControl>(state_, view, *MSComm1_, *Winsock1_,
                                          LinkTimers{*Timerfs_, *Timerjs_, *Timerljcs_, {Timercs_}},
                                          LinkControl::Settings{SerialIntervals, {&state_.tcpTimeoutCount, 1}});
    PollEngineHost& host = *this;
    ControlSink& controls = *this;
    // The protocol is the launcher's choice and stays for the window's life.
    engine_ = std::make_unique<PollEngine>(state_, pollStepTableFor(model, state_.isRtu()), model.replyRules, host,
                                           controls, *MSComm1_, *Winsock1_, *Timerjs_, *Timercs_);

    connect(Timerfs_, &Timer::tick, this, [this] { engine_->onSendTick(); });
    connect(Timerjs_, &Timer::tick, this, [this] { engine_->onReceiveTick(); });
    connect(Timercs_, &Timer::tick, this, [this] { link_->onReplyTimeout(1); });
    connect(Timerljcs_, &Timer::tick, this, [this] { link_->onLinkWaitTick(); });
    connect(Winsock1_, &TcpLink::connected, this, [this] {
        engine_->onTcpConnected();
        link_->onConnected();
    });
    connect(Winsock1_, &TcpLink::dataArrived, this, [this] { engine_->onDataArrival(); });
    connect(Winsock1_, &TcpLink::errorOccurred, this,
            [this](int number, const QString& description) { link_->onTcpError(number, description); });
    // Needs the controls from buildWindow. Its handlers keep references to elements of editors_,
    // so that vector must not change afterwards.
    connectEditorsAndRelays();

    // Opening: the screen's texts, then the panel and intervals of the protocol.
    const std::vector<QString> codeTexts =
        model.codeTexts.empty() && model.relays ? std::vector<QString>{QStringLiteral("置1"), QStringLiteral("置0")}
                                                : model.codeTexts;
    // Copies no more than the shorter side holds: with two texts the first two entries are
    // replaced and the rest keep their contents.
    std::copy_n(codeTexts.begin(), std::min(codeTexts.size(), state_.codeTexts.size()), state_.codeTexts.begin());
    std::copy_n(model.modeTexts.begin(), std::min(model.modeTexts.size(), state_.modeTexts.size()),
                state_.modeTexts.begin());
    controls_.value(QStringLiteral("Framewangkou"))->setVisible(!state_.isRtu());
    controls_.value(QStringLiteral("Framechuankou"))->setVisible(state_.isRtu());
    lbyc_->setText(state_.isRtu() ? QStringLiteral("寄存器地址或CRC校验错误") : model.tcpErrorCaption);
    if (!state_.isRtu()) {
        // As in the serial table, the receive tick (90 ms) comes before the next send tick (100
        // ms).
        Timerfs_->setInterval(100);
        Timerjs_->setInterval(90);
        Timercs_->setInterval(1000);
    }

    // Both callbacks use this window, and the second also link_, so registration waits until link_
    // exists and ends in the destructor.
    state_.openScreens.add(deviceKey_, [this] { setEnabled(true); }, [this] { return link_->polling(); });
    // Words earlier screens read are not this screen's.
    state_.wordsRead.beginLink();
}

// The registration goes first so that a write dialog closing later cannot call into this window.
// Signals are cut before the links are closed, so that closing them cannot start a handler.
DeviceScreen::~DeviceScreen()
{
    state_.openScreens.remove(deviceKey_);
    // Nothing may reach this half-destroyed window while its link and timers end.
    Winsock1_->disconnect(this);
    for (Timer* timer : {Timerfs_, Timerjs_, Timercs_, Timerljcs_})
        timer->disconnect(this);
    Winsock1_->close();
    MSComm1_->close();
}

void DeviceScreen::showMessage(const QString& text)
{
    platform_.messages().show(text);
}

// close() only schedules the deletion, so the click handler can still return through this object.
void DeviceScreen::fanhuiClick()
{
    state_.tcpTimeoutCount = 0;
    close();
}

// The engine knows only its host, so a failed send reaches the link control by way of the window.
void DeviceScreen::stopAfterSendFailure(const Failure& failure)
{
    link_->stopAfterSendFailure(failure);
}

// ---- LinkView ----

void DeviceScreen::setNotConnectedShown(bool shown)
{
    lbl0_->setVisible(shown);
}

void DeviceScreen::setTimeoutShown(int, bool shown)
{
    // The window number is ignored, as there is one time-out label. The engine reaches the same
    // label through setTimeoutLabelVisible, so the last call decides what shows.
    lbcs_->setVisible(shown);
}

void DeviceScreen::setErrorShown(int, bool shown)
{
    lbyc_->setVisible(shown);
}

// ---- PollEngineHost ----

QString DeviceScreen::stationText() const
{
    return TextID_->text();
}

void DeviceScreen::setTimeoutLabelVisible(bool visible)
{
    lbcs_->setVisible(visible);
}

void DeviceScreen::setErrorLabelVisible(bool visible)
{
    lbyc_->setVisible(visible);
}

void DeviceScreen::postMessage(const QString& text)
{
    // Not inside the engine's handler: the box's own event loop runs the
    // timers, and with them the engine again.
    QMetaObject::invokeMethod(this, [this, text] { showMessage(text); }, Qt::QueuedConnection);
}

// ---- ControlSink ----

void DeviceScreen::setCaption(const QString& control, const QString& text)
{
    // An unknown name gives a null pointer, which both casts pass on as null, so the call does
    // nothing.
    QWidget* widget = controls_.value(control);
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
}

// openEditor builds its prompts and takes the current value from here, that is, from the text on
// screen. A control that is neither label nor button gives an empty string.
QString DeviceScreen::caption(const QString& control) const
{
    QWidget* widget = controls_.value(control);
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    return {};
}

void DeviceScreen::setLamp(const QString& control, bool on)
{
    if (auto* lamp = qobject_cast<Lamp*>(controls_.value(control)))
        lamp->setColor(on ? BitOnColor : QColor(Qt::black));
}

// The lamp's colour is the only record of the bit. A missing lamp counts as dark, and jdzClick
// sends the opposite of what this returns.
bool DeviceScreen::lampLit(const QString& control) const
{
    const auto* lamp = qobject_cast<const Lamp*>(controls_.value(control));
    return lamp && lamp->color() != QColor(Qt::black);
}
