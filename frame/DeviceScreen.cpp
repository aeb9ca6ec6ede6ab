#include "DeviceScreen.h"

#include "CommonRegisterMap.h"
#include "ScreenWidgets.h"

#include "core/Codecs.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Connect = QStringLiteral("连接");
const QString Disconnect = QStringLiteral("断开");
const QString StartPolling = QStringLiteral("开始通讯");
const QString StopPolling = QStringLiteral("停止通讯");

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

QLabel* statusLabel(const QString& text)
{
    auto* label = new QLabel(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, StatusColor);
    label->setPalette(palette);
    return label;
}

QComboBox* editableList(const QString& text, const QStringList& items)
{
    auto* list = new QComboBox;
    list->setEditable(true);
    list->addItems(items);
    list->setCurrentText(text);
    return list;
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
    engine_ = std::make_unique<PollEngine>(state_, pollStepTableFor(model), host, controls, *MSComm1_, *Winsock1_,
                                           *Timerjs_, *Timercs_);

    connect(Timerfs_, &Timer::tick, this, [this] { engine_->onSendTick(); });
    connect(Timerjs_, &Timer::tick, this, [this] { engine_->onReceiveTick(); });
    connect(Timercs_, &Timer::tick, this, &DeviceScreen::TimercsTick);
    connect(Timerljcs_, &Timer::tick, this, &DeviceScreen::TimerljcsTick);
    connect(Winsock1_, &TcpLink::connected, this, &DeviceScreen::winsockConnected);
    connect(Winsock1_, &TcpLink::dataArrived, this, [this] { engine_->onDataArrival(); });
    connect(Winsock1_, &TcpLink::errorOccurred, this, &DeviceScreen::winsockError);
    connectEditorsAndRelays();

    // Opening: the screen's texts, then the panel and intervals of the protocol.
    if (model.relays) {
        state_.codeTexts[0] = QStringLiteral("置1");
        state_.codeTexts[1] = QStringLiteral("置0");
    }
    controls_.value(QStringLiteral("Framewangkou"))->setVisible(!state_.isRtu());
    controls_.value(QStringLiteral("Framechuankou"))->setVisible(state_.isRtu());
    lbyc_->setText(state_.isRtu() ? QStringLiteral("寄存器地址或CRC校验错误") : model.tcpErrorCaption);
    if (!state_.isRtu()) {
        Timerfs_->setInterval(100);
        Timerjs_->setInterval(90);
        Timercs_->setInterval(1000);
    }

    state_.openScreens.add(deviceKey_, [this] { setEnabled(true); });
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

template <class T>
T* DeviceScreen::add(T* widget, const QString& name)
{
    widget->setObjectName(name);
    controls_.insert(name, widget);
    return widget;
}

void DeviceScreen::buildWindow()
{
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* panels = new QGridLayout;
    // Both panels fill the same strip; only the one of the protocol is shown.
    panels->addWidget(buildSerialPanel(), 0, 0);
    panels->addWidget(buildTcpPanel(), 0, 0);
    top->addLayout(panels, 1);

    auto* side = new QVBoxLayout;
    auto* fanhui = add(new QPushButton(QStringLiteral("返回")), QStringLiteral("fanhui"));
    connect(fanhui, &QPushButton::clicked, this, &DeviceScreen::fanhuiClick);
    side->addWidget(fanhui);
    auto* status = new QGridLayout;
    lbl0_ = add(statusLabel(QStringLiteral("未连接")), element(QStringLiteral("lbl"), 0));
    lbcs_ = add(statusLabel(QStringLiteral("数据接收超时")), QStringLiteral("lbcs"));
    lbyc_ = add(statusLabel(QString()), QStringLiteral("lbyc"));
    for (QLabel* label : {lbl0_, lbcs_, lbyc_})
        status->addWidget(label, 0, 0);
    lbl0_->setVisible(model_.notConnectedShownAtOpen);
    lbcs_->hide();
    lbyc_->hide();
    side->addLayout(status);
    top->addLayout(side);

    // Pressed by the frame's own handlers only.
    kaishi_ = add(new QPushButton(StartPolling, this), QStringLiteral("kaishi"));
    kaishi_->setEnabled(false);
    kaishi_->hide();
    root->addLayout(top);

    const std::vector<ScreenGroup> common = commonGroupsFor(model_);
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildGroup(common[0]));
    auto* networkColumn = new QVBoxLayout;
    networkColumn->addWidget(buildGroup(common[1]));
    networkColumn->addWidget(buildGroup(common[2]));
    middle->addLayout(networkColumn);
    middle->addWidget(buildGroup(common[3]));
    root->addLayout(middle);
    if (model_.port3RowsHidden) {
        for (const char* name : {"LabelC3ADR", "LbC3ADR", "LabelC3bps", "LBC3bps"})
            controls_.value(QString::fromLatin1(name))->hide();
    }

    auto* lower = new QHBoxLayout;
    for (const ScreenGroup& group : model_.groups)
        lower->addWidget(buildGroup(group), 0, Qt::AlignTop);
    root->addLayout(lower);
    root->addStretch();
}

QWidget* DeviceScreen::buildSerialPanel()
{
    auto* panel = add(new QGroupBox, QStringLiteral("Framechuankou"));
    auto* row = new QHBoxLayout(panel);
    const QStringList ports = [] {
        QStringList names;
        for (int n = 1; n <= 10; ++n)
            names << QStringLiteral("COM%1").arg(n);
        return names;
    }();
    CB_[0] = add(editableList(QStringLiteral("COM1"), ports), QStringLiteral("CB1"));
    CB_[1] = add(editableList(QStringLiteral("19200"), {"9600", "19200", "38400", "57600"}), QStringLiteral("CB2"));
    CB_[2] = add(editableList(QStringLiteral("E"), {"N", "O", "E"}), QStringLiteral("CB3"));
    CB_[3] = add(editableList(QStringLiteral("8"), {"8", "7"}), QStringLiteral("CB4"));
    CB_[4] = add(editableList(QStringLiteral("1"), {"1", "2"}), QStringLiteral("CB5"));
    for (QComboBox* list : CB_)
        row->addWidget(list);
    Shape1_ = add(new Lamp, QStringLiteral("Shape1"));
    row->addWidget(Shape1_);
    cmdopencom_ = add(new QPushButton(Connect), QStringLiteral("cmdopencom"));
    connect(cmdopencom_, &QPushButton::clicked, this, &DeviceScreen::cmdopencomClick);
    row->addWidget(cmdopencom_);
    row->addWidget(add(new QLabel(QStringLiteral("ID：")), QStringLiteral("Label2")));
    TextID_ = add(new QLineEdit(QStringLiteral("1")), QStringLiteral("TextID"));
    TextID_->setMaxLength(3);
    TextID_->setFixedWidth(36);
    row->addWidget(TextID_);
    return panel;
}

QWidget* DeviceScreen::buildTcpPanel()
{
    auto* panel = add(new QGroupBox, QStringLiteral("Framewangkou"));
    auto* row = new QHBoxLayout(panel);
    row->addWidget(add(new QLabel(model_.name + QStringLiteral("  IP地址:")), QStringLiteral("Label1")));
    Tip_ = add(new QLineEdit(QStringLiteral("192.168.1.99")), QStringLiteral("Tip"));
    row->addWidget(Tip_);
    Shape2_ = add(new Lamp, QStringLiteral("Shape2"));
    row->addWidget(Shape2_);
    lianjie_ = add(new QPushButton(Connect), QStringLiteral("lianjie"));
    connect(lianjie_, &QPushButton::clicked, this, &DeviceScreen::lianjieClick);
    row->addWidget(lianjie_);
    auto* duankai = add(new QPushButton(Disconnect), QStringLiteral("duankai"));
    connect(duankai, &QPushButton::clicked, this, &DeviceScreen::duankaiClick);
    row->addWidget(duankai);
    return panel;
}

QWidget* DeviceScreen::buildGroup(const ScreenGroup& group)
{
    auto* box = add(new QGroupBox(group.title), group.name);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    for (int r = 0; r < static_cast<int>(group.rows.size()); ++r) {
        const ScreenRow& row = group.rows[r];
        grid->addWidget(add(new QLabel(row.caption), row.captionName), r, 0);
        for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) {
            const ScreenCell& cell = row.cells[c];
            QWidget* widget = nullptr;
            switch (cell.kind) {
            case ScreenCell::Lamp:
                widget = new Lamp;
                break;
            case ScreenCell::RelayButton:
                widget = new QPushButton;
                break;
            case ScreenCell::ValueLabel:
                widget = new ValueLabel(cell.initialText);
                break;
            }
            grid->addWidget(add(widget, cell.name), r, c + 1);
        }
    }
    return box;
}

void DeviceScreen::showMessage(const QString& text)
{
    platform_.messages().show(text);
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

    bool isNumber = false;
    const int portNumber = CB_[0]->currentText().mid(3).trimmed().toInt(&isNumber);
    if (!isNumber)
        return fail({13, QStringLiteral("类型不匹配")});
    MSComm1_->setPortNumber(portNumber);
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
