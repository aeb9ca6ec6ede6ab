#include "DeviceScreen.h"

#include "CommonRegisterMap.h"
#include "ScreenWidgets.h"

#include "core/Codecs.h"
#include "core/WriteRefusals.h"
#include "platform/SerialPortResolver.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

struct SerialIntervals {
    int send;
    int receive;
    int timeout;
};

// The receive tick must fall just before the next send tick.
std::optional<SerialIntervals> serialIntervalsFor(const QString& baudText)
{
    if (baudText == QLatin1String("9600"))
        return SerialIntervals{250, 240, 2000};
    if (baudText == QLatin1String("19200"))
        return SerialIntervals{150, 140, 2000};
    if (baudText == QLatin1String("38400") || baudText == QLatin1String("57600"))
        return SerialIntervals{120, 110, 2000};
    return std::nullopt;
}

}  // namespace

DeviceScreen::DeviceScreen(SharedState& state, Platform& platform, const ModelDescriptor& model, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      state_(state),
      platform_(platform),
      model_(model),
      deviceKey_(model.name + QStringLiteral("PLC")),
      MSComm1_(platform.makeSerialLink())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(model.name);
    setWindowTitle(model.name + QStringLiteral("PLC 通讯测试"));
    setFixedSize(twips(9885), twips(8595));

    Winsock1_ = platform.makeTcpLink().release();
    Winsock1_->setParent(this);
    Winsock1_->setObjectName(QStringLiteral("Winsock1"));
    const auto makeTimer = [&](const char* name, int interval) {
        Timer* timer = platform.makeTimer().release();
        timer->setParent(this);
        timer->setObjectName(QString::fromLatin1(name));
        timer->setInterval(interval);
        return timer;
    };
    Timerfs_ = makeTimer("Timerfs", 300);
    Timerjs_ = makeTimer("Timerjs", model.receiveIntervalDesign);
    Timercs_ = makeTimer("Timercs", 2000);
    Timerljcs_ = makeTimer("Timerljcs", 1000);

    buildWindow();
    PollEngineHost& host = *this;
    ControlSink& controls = *this;
    engine_ = std::make_unique<PollEngine>(state_, pollStepTableFor(model), model.replyRules, host, controls,
                                           *MSComm1_, *Winsock1_, *Timerjs_, *Timercs_);

    connect(Timerfs_, &Timer::tick, this, [this] { engine_->onSendTick(); });
    connect(Timerjs_, &Timer::tick, this, [this] { engine_->onReceiveTick(); });
    connect(Timercs_, &Timer::tick, this, &DeviceScreen::TimercsTick);
    connect(Timerljcs_, &Timer::tick, this, &DeviceScreen::TimerljcsTick);
    connect(Winsock1_, &TcpLink::connected, this, &DeviceScreen::winsockConnected);
    connect(Winsock1_, &TcpLink::dataArrived, this, [this] { engine_->onDataArrival(); });
    connect(Winsock1_, &TcpLink::errorOccurred, this, &DeviceScreen::winsockError);
    connectEditorsAndRelays();

    // Opening: the screen's texts, then the panel and intervals of the protocol.
    const std::vector<QString> codeTexts =
        model.codeTexts.empty() && model.relays ? std::vector<QString>{QStringLiteral("置1"), QStringLiteral("置0")}
                                                : model.codeTexts;
    std::copy_n(codeTexts.begin(), std::min(codeTexts.size(), state_.codeTexts.size()), state_.codeTexts.begin());
    std::copy_n(model.modeTexts.begin(), std::min(model.modeTexts.size(), state_.modeTexts.size()),
                state_.modeTexts.begin());
    controls_.value(QStringLiteral("Framewangkou"))->setVisible(!state_.isRtu());
    controls_.value(QStringLiteral("Framechuankou"))->setVisible(state_.isRtu());
    lbyc_->setText(state_.isRtu() ? QStringLiteral("寄存器地址或CRC校验错误") : model.tcpErrorCaption);
    if (!state_.isRtu()) {
        Timerfs_->setInterval(100);
        Timerjs_->setInterval(90);
        Timercs_->setInterval(1000);
    }

    state_.openScreens.add(deviceKey_, [this] { setEnabled(true); });
    // Words earlier screens read are not this opening's.
    state_.wordsRead.beginOpening(deviceKey_);
}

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

bool DeviceScreen::pollingForWrite()
{
    // Without send ticks a staged write would wait unsent and be dropped at
    // the next start of polling.
    if (Timerfs_->isRunning())
        return true;
    showMessage(NotConnectedWriteText);
    return false;
}

void DeviceScreen::setStatusLabels(bool notConnected)
{
    lbcs_->hide();
    lbyc_->hide();
    lbl0_->setVisible(notConnected);
}

// ---- Serial panel ----

void DeviceScreen::cmdopencomClick()
{
    if (cmdopencom_->text() == Connect)
        openSerialPort();
    else if (cmdopencom_->text() == Disconnect)
        closeSerialPort();
}

void DeviceScreen::openSerialPort()
{
    const auto fail = [this](Failure failure) {
        if (failure.number == FailureNumber::InvalidPort)
            failure.description = QStringLiteral("无效的串口");
        else if (failure.number == FailureNumber::PortInUse)
            failure.description = QStringLiteral("串口被占用");
        showMessage(errorMessageText(failure));
    };

    const Expected<int> portNumber = portNumberFromText(CB_[0]->currentText());
    if (!portNumber)
        return fail(portNumber.failure());
    MSComm1_->setPortNumber(*portNumber);
    const QString settings = CB_[1]->currentText() + QLatin1Char(',') + CB_[2]->currentText() + QLatin1Char(',')
                             + CB_[3]->currentText() + QLatin1Char(',') + CB_[4]->currentText();
    if (const Status failure = MSComm1_->setSettings(settings))
        return fail(*failure);
    if (const Status failure = MSComm1_->open())
        return fail(*failure);

    cmdopencom_->setText(Disconnect);
    Shape1_->setColor(LinkUpColor);
    kaishi_->setEnabled(true);
    for (QComboBox* list : CB_)
        list->setEnabled(false);
    lbcs_->hide();
    lbyc_->hide();
    Timercs_->stop();
    // A baud rate outside the table keeps the intervals the window had.
    if (const auto intervals = serialIntervalsFor(CB_[1]->currentText())) {
        Timerfs_->setInterval(intervals->send);
        Timerjs_->setInterval(intervals->receive);
        Timercs_->setInterval(intervals->timeout);
    }
    kaishiClick();
    lbl0_->hide();
}

void DeviceScreen::closeSerialPort()
{
    MSComm1_->close();
    cmdopencom_->setText(Connect);
    Shape1_->setColor(Qt::black);
    kaishi_->setText(StartPolling);
    kaishi_->setEnabled(false);
    Timerfs_->stop();
    Timerjs_->stop();
    for (QComboBox* list : CB_)
        list->setEnabled(true);
    Timercs_->stop();
    setStatusLabels(true);
}

// ---- Polling ----

void DeviceScreen::kaishiClick()
{
    if (kaishi_->text() == StartPolling) {
        kaishi_->setText(StopPolling);
        Timerfs_->arm();
        // A write staged while polling was stopped is dropped here.
        state_.pollStep = 0;
    } else if (kaishi_->text() == StopPolling) {
        kaishi_->setText(StartPolling);
        Timerfs_->stop();
        if (state_.isRtu())
            Timerjs_->stop();
    } else {
        return;
    }
    lbcs_->hide();
    lbyc_->hide();
    Timercs_->stop();
}

void DeviceScreen::TimercsTick()
{
    lbcs_->show();
    lbyc_->hide();
    if (state_.isRtu())
        return;
    state_.tcpTimeoutCount += 1;
    if (state_.tcpTimeoutCount > 5) {
        duankaiClick();
        state_.tcpTimeoutCount = 0;
        showMessage(QStringLiteral("超时太长，连接断开"));
    }
}

void DeviceScreen::stopAfterSendFailure(const Failure& failure)
{
    // Closed first, so that no further tick stacks another message behind this one.
    Timerfs_->stop();
    if (state_.isRtu()) {
        cmdopencom_->setText(Disconnect);
        cmdopencomClick();
    } else {
        duankaiClick();
    }
    showMessage(errorMessageText(failure));
}

// ---- TCP panel ----

void DeviceScreen::lianjieClick()
{
    if (Winsock1_->state() != TcpLink::Closed)
        return;
    Winsock1_->setRemote(Tip_->text(), tcpPort_);
    Winsock1_->connectToRemote();
    lianjie_->setEnabled(false);
    lbcs_->hide();
    lbyc_->hide();
    Timercs_->stop();
    state_.connectWaitTicks = 0;
    Timerljcs_->arm();
}

void DeviceScreen::TimerljcsTick()
{
    state_.connectWaitTicks += 1;
    if (state_.connectWaitTicks > 5) {
        duankaiClick();
        showMessage(QStringLiteral("连接超时，请检查IP设置或者连线"));
    }
}

void DeviceScreen::winsockConnected()
{
    engine_->onTcpConnected();
    kaishi_->setEnabled(true);
    Shape2_->setColor(LinkUpColor);
    lbl0_->hide();
    kaishiClick();
    Timerljcs_->stop();
    state_.connectWaitTicks = 0;
}

void DeviceScreen::winsockError(int number, const QString& description)
{
    // Disconnected before the message, so polling cannot go on behind it.
    duankaiClick();
    showMessage(errorMessageText({number, description}));
}

void DeviceScreen::duankaiClick()
{
    Winsock1_->close();
    kaishi_->setText(StartPolling);
    Timerfs_->stop();
    kaishi_->setEnabled(false);
    lianjie_->setEnabled(true);
    Shape2_->setColor(Qt::black);
    Timercs_->stop();
    setStatusLabels(true);
    Timerljcs_->stop();
    state_.connectWaitTicks = 0;
}

void DeviceScreen::fanhuiClick()
{
    state_.tcpTimeoutCount = 0;
    close();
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
    QWidget* widget = controls_.value(control);
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
}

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

bool DeviceScreen::lampLit(const QString& control) const
{
    const auto* lamp = qobject_cast<const Lamp*>(controls_.value(control));
    return lamp && lamp->color() != QColor(Qt::black);
}
