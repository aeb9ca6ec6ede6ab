/*
 * Runs the window of a Modbus master that polls up to four blocks of coils or registers over a
 * serial port or TCP. Timer ticks and link signals enter through lambdas in the constructor and go
 * to the poll engine, which builds requests and checks replies, or to the link control, which
 * opens, closes and times the link. Both call back into the screen through its privately inherited
 * host and view interfaces to read the boxes and to show lamps, values and captions. Key, combo
 * box and format handlers only correct boxes and lay out cells that already exist. The function
 * code stored per window in the shared state ties these handlers together, so relayout has to run
 * for a window before its key handlers.
 */
#include "ModbusScreen.h"

#include "core/DeviceKeys.h"
#include "frame/ScreenWidgets.h"
#include "platform/DesignFont.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The screen's own intervals by baud rate: the receive tick falls just
// before the next send tick.
const SerialIntervalTable SerialIntervals = {
    {QStringLiteral("9600"), {250, 240, 2000}},
    {QStringLiteral("19200"), {150, 140, 2000}},
    {QStringLiteral("38400"), {120, 100, 1500}},
    {QStringLiteral("57600"), {100, 90, 1000}},
};

// Both widths are in twips and go through twips() before a label takes them.
constexpr int IntegerValueWidth = 615;
constexpr int FloatValueWidth = 2000;

bool isDigit(const QString& typed)
{
    return typed.size() == 1 && typed[0] >= u'0' && typed[0] <= u'9';
}

// A key that types a character; Delete and the arrows type none, and Tab
// moves the focus on.
bool typesCharacter(const QKeyEvent& key)
{
    // Delete and Tab can carry a control character as their text, so testing for an empty text
    // alone would take them for typing.
    const int code = key.key();
    return !key.text().isEmpty() && code != Qt::Key_Delete && code != Qt::Key_Tab && code != Qt::Key_Backtab;
}

}  // namespace

// The order matters: the link control and the engine keep references to the links and timers, so
// these are made first, and relayout at the end needs the controls that buildWindow made.
ModbusScreen::ModbusScreen(SharedState& state, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      state_(state),
      platform_(platform),
      MSComm1_(platform.makeSerialLink())
{
    // Closing deletes the object, so the screen has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("formmodbus"));
    setWindowTitle(QStringLiteral("modbus"));
    setFixedSize(twipsSize(14175, 11355));
    // Six digits must fit the 41 pixels of an address label.
    setFont(sansSerif(8));

    // Ownership passes from the unique_ptr to the Qt parent. Child objects are deleted after the
    // members, so the references that link_ and engine_ hold to this link and to the timers stay
    // valid until both are gone. MSComm1_ gets the same order by being declared before them.
    Winsock1_ = platform.makeTcpLink().release();
    Winsock1_->setParent(this);
    Winsock1_->setObjectName(QStringLiteral("Winsock1"));
    Timerfs_ = makeOwnedTimer(platform, *this, QStringLiteral("Timerfs"), 300);
    Timerjs_ = makeOwnedTimer(platform, *this, QStringLiteral("Timerjs"), 280);
    for (int window = 1; window <= PollWindowCount; ++window)
        Timercs_[window - 1] = makeOwnedTimer(platform, *this, QStringLiteral("Timercs%1").arg(window), 3000);
    Timerljcs_ = makeOwnedTimer(platform, *this, QStringLiteral("Timerljcs"), 1000);

    buildWindow();
    connectEditors();

    // The interface bases are private, so the conversion must happen here, inside a member;
    // make_unique could not do it itself. The same holds for the host below.
    LinkView& view = *this;
    link_ = std::make_unique<LinkControl>(
        state_, view, *MSComm1_, *Winsock1_,
        LinkTimers{*Timerfs_, *Timerjs_, *Timerljcs_, {Timercs_.begin(), Timercs_.end()}},
        LinkControl::Settings{SerialIntervals, state_.windowTcpTimeoutCounts, true});
    GenericPollHost& host = *this;
    // Timercs_ is passed by value, so all four timers must be in it by now; a timer made later
    // would not reach the engine.
    engine_ = std::make_unique<GenericPollEngine>(state_, host, *MSComm1_, *Winsock1_, *Timerjs_, Timercs_);

    connect(Timerfs_, &Timer::tick, this, [this] { engine_->onSendTick(); });
    connect(Timerjs_, &Timer::tick, this, [this] { engine_->onReceiveTick(); });
    // The window number is captured by value, so each timer reports its own window, 1 to 4.
    for (int window = 1; window <= PollWindowCount; ++window)
        connect(Timercs_[window - 1], &Timer::tick, this, [this, window] { link_->onReplyTimeout(window); });
    connect(Timerljcs_, &Timer::tick, this, [this] { link_->onLinkWaitTick(); });
    // The engine resets its transaction ids and drops old bytes before the link control hears of
    // the connection, so whatever that starts meets a fresh engine.
    connect(Winsock1_, &TcpLink::connected, this, [this] {
        engine_->onTcpConnected();
        link_->onConnected();
    });
    connect(Winsock1_, &TcpLink::dataArrived, this, [this] { engine_->onDataArrival(); });
    connect(Winsock1_, &TcpLink::errorOccurred, this,
            [this](int number, const QString& description) { link_->onTcpError(number, description); });

    // Opening: one window, the error captions and intervals of the protocol,
    // then every window laid out for coils.
    for (int window = 2; window <= PollWindowCount; ++window)
        pollWindow(window).box->hide();
    // Modbus TCP frames carry no CRC, so only the RTU caption mentions one.
    for (PollWindow& w : windows_)
        w.error->setText(state_.isRtu() ? QStringLiteral("寄存器地址或CRC校验错误") : QStringLiteral("寄存器地址错误 "));
    if (!state_.isRtu()) {
        Timerfs_->setInterval(100);
        Timerjs_->setInterval(90);
        for (Timer* timeout : Timercs_)
            timeout->setInterval(1000);
    }
    // The panels are found by object name, so these names must match the ones given when the
    // panels are built.
    findChild<QWidget*>(QStringLiteral("Framewangkou"))->setVisible(!state_.isRtu());
    findChild<QWidget*>(QStringLiteral("Framechuankou"))->setVisible(state_.isRtu());
    for (int window = 1; window <= PollWindowCount; ++window) {
        PollWindow& w = pollWindow(window);
        for (int cell = 0; cell < CellsPerWindow; ++cell)
            w.addresses[cell]->setText(QStringLiteral("0000") + QString::number(cell + 1).rightJustified(2, u'0'));
        // The entry is selected first because relayout takes the function code from the combo
        // box's current text.
        w.functions->setCurrentIndex(0);
        relayout(window);
    }

    // The first callback undoes the setEnabled(false) of the write editors. Both capture this, so
    // the entry must not outlive the screen.
    state_.openScreens.add(GenericScreenKey, [this] { setEnabled(true); }, [this] { return link_->polling(); });
}

ModbusScreen::~ModbusScreen()
{
    state_.openScreens.remove(GenericScreenKey);
    // Nothing may reach this half-destroyed window while its link and timers end.
    Winsock1_->disconnect(this);
    // The timers outlive engine_ and link_ for a moment, and a tick in between would call into a
    // deleted object.
    for (Timer* timer : findChildren<Timer*>())
        timer->disconnect(this);
    Winsock1_->close();
    MSComm1_->close();
}

bool ModbusScreen::floatFormat() const
{
    return Opfuds_->isChecked();
}

// No value means there was nothing to correct. An equal text is not set again, since setText moves
// the cursor to the end and clears selection and undo history.
void ModbusScreen::applyCorrection(QLineEdit* box, const std::optional<QString>& newText)
{
    if (newText && box->text() != *newText)
        box->setText(*newText);
}

// ---- Keys ----

bool ModbusScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Only these two event types may be cast to QKeyEvent. Below, returning true swallows the key
    // and false lets the box have it.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const bool press = event->type() == QEvent::KeyPress;

    if (watched == TextID_) {
        if (!press || !typesCharacter(key))
            return false;
        // Every character key corrects what the box holds, a refused one too;
        // only a digit then goes in.
        applyCorrection(TextID_, correctStationBox(TextID_->text()));
        return !isDigit(key.text());
    }
    // Every start box and window 1's length box refuse keys themselves; the
    // screen only follows what a start or length box holds once a key is let go.
    for (int window = 1; window <= PollWindowCount; ++window) {
        const PollWindow& w = pollWindow(window);
        if (watched != w.start && watched != w.length)
            continue;
        // At the press the box has not taken the key yet, so its text would be one character
        // behind.
        if (!press) {
            if (watched == w.start)
                startKeyUp(window);
            else
                lengthKeyUp(window);
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Layout of the windows ----

void ModbusScreen::applyLayout(int window, int cell, const CellLayout& layout)
{
    PollWindow& w = pollWindow(window);
    w.addresses[cell]->setVisible(layout.address);
    w.values[cell]->setFixedWidth(twips(layout.wideValue ? FloatValueWidth : IntegerValueWidth));
    w.values[cell]->setVisible(layout.value);
    w.lamps[cell]->setVisible(layout.lamp);
    w.coils[cell]->setVisible(layout.coil);
}

// Captions are written for all cells, hidden ones too. lengthKeyUp relies on this: when a length
// grows from 10 to 12 it only shows cells 10 and 11, whose captions are already right.
void ModbusScreen::setCaptions(int window, int start, int functionCode, int length)
{
    PollWindow& w = pollWindow(window);
    for (int cell = 0; cell < CellsPerWindow; ++cell) {
        w.addresses[cell]->setVisible(cell < length);
        w.addresses[cell]->setText(addressCaption(functionCode, start, cell));
    }
}

void ModbusScreen::applyIntegerLayout(int window, int length, int functionCode)
{
    for (int cell = 0; cell < CellsPerWindow; ++cell)
        applyLayout(window, cell, integerLayout(cell, length, functionCode));
}

void ModbusScreen::applyFloatLayout(int window)
{
    PollWindow& w = pollWindow(window);
    applyCorrection(w.length, clampFloatLength(w.length->text()));
    // Read after the correction, so the cells follow the clamped length and not the typed one.
    const double length = boxNumber(w.length->text());
    for (int cell = 0; cell < CellsPerWindow; ++cell)
        applyLayout(window, cell, floatLayout(cell, length));
}

void ModbusScreen::relayout(int window)
{
    PollWindow& w = pollWindow(window);
    const int functionCode = functionCodeOf(w.functions->currentText());
    // Window n's code sits at index n - 1. The key handlers and floatFormatChosen read it there,
    // not from the combo box.
    state_.windowFunctionCodes[window - 1] = static_cast<std::uint8_t>(functionCode);
    const Correction start = correctStart(w.start->text());
    applyCorrection(w.start, start.newText);
    const Correction length = correctLength(w.length->text());
    applyCorrection(w.length, length.newText);
    setCaptions(window, start.value, functionCode, length.value);
    applyIntegerLayout(window, length.value, functionCode);
    // Codes 3 and 4 read registers; coils and discrete inputs have no float form and keep the
    // integer layout just applied.
    if (floatFormat() && (functionCode == 3 || functionCode == 4))
        applyFloatLayout(window);
}

// A new start changes the captions only; value labels and lamps stay as laid out.
void ModbusScreen::startKeyUp(int window)
{
    PollWindow& w = pollWindow(window);
    const Correction start = correctStart(w.start->text());
    applyCorrection(w.start, start.newText);
    const Correction length = correctLength(w.length->text());
    applyCorrection(w.length, length.newText);
    setCaptions(window, start.value, state_.windowFunctionCodes[window - 1], length.value);
}

void ModbusScreen::lengthKeyUp(int window)
{
    PollWindow& w = pollWindow(window);
    applyCorrection(w.start, correctStart(w.start->text()).newText);
    const int functionCode = state_.windowFunctionCodes[window - 1];
    // In the float format an emptied length stays empty and shows no cell.
    if (floatFormat() && (functionCode == 3 || functionCode == 4)) {
        applyFloatLayout(window);
        return;
    }
    const Correction length = correctLength(w.length->text());
    applyCorrection(w.length, length.newText);
    applyIntegerLayout(window, length.value, functionCode);
}

// Takes back what the float layout did to widths and visibility. With length 10, cells 0 to 9 show
// their address, and their value too if the window reads registers; lamps and coil labels are not
// touched.
void ModbusScreen::integerFormatChosen()
{
    for (int window = 1; window <= PollWindowCount; ++window) {
        PollWindow& w = pollWindow(window);
        const double length = boxNumber(w.length->text());
        const int functionCode = functionCodeOf(w.functions->currentText());
        const bool registers = functionCode == 3 || functionCode == 4;
        for (int cell = 0; cell < CellsPerWindow; ++cell) {
            w.addresses[cell]->setVisible(cell < length);
            w.values[cell]->setFixedWidth(twips(IntegerValueWidth));
            w.values[cell]->setVisible(cell < length && registers);
        }
    }
    // What the write editors preset from the labels must read in the format selected.
    engine_->showRegistersAgain();
}

void ModbusScreen::floatFormatChosen()
{
    // Covers a box ticked before the float format was chosen; chk16Click covers the reverse order.
    Chk16_->setChecked(false);
    for (int window = 1; window <= PollWindowCount; ++window) {
        const int functionCode = state_.windowFunctionCodes[window - 1];
        if (functionCode == 3 || functionCode == 4)
            applyFloatLayout(window);
    }
    engine_->showRegistersAgain();
}

void ModbusScreen::chk16Click()
{
    // A multiple write of registers does not take floats.
    if (floatFormat())
        Chk16_->setChecked(false);
}

// ---- Adding and removing windows ----

void ModbusScreen::cmdzjClick()
{
    // The focus leaves the button before it may be disabled below; Qt would otherwise pass it to
    // the next control in the tab order.
    pollWindow(1).start->setFocus();
    cmdsc_->setEnabled(true);
    // The index counts from 0: at 2 it becomes 3, the add button goes off and window 4 appears.
    // activeWindows() then returns 4, so the engine polls it too.
    if (lastWindowIndex_ < PollWindowCount - 1)
        lastWindowIndex_ += 1;
    if (lastWindowIndex_ == PollWindowCount - 1)
        cmdzj_->setEnabled(false);
    pollWindow(lastWindowIndex_ + 1).box->show();
}

void ModbusScreen::cmdscClick()
{
    pollWindow(1).start->setFocus();
    // The cycle starts again at window 1; a write not yet sent is dropped.
    state_.pollStep = 0;
    cmdzj_->setEnabled(true);
    // Taken before the index drops: at index 3 window 4 is hidden, and three windows stay in the
    // cycle.
    const int removed = lastWindowIndex_ + 1;
    pollWindow(removed).box->hide();
    link_->endReplyTimeout(removed);
    if (lastWindowIndex_ > 0)
        lastWindowIndex_ -= 1;
    // Window 1 is the one that stays, so the button goes off once it is alone.
    if (lastWindowIndex_ == 0)
        cmdsc_->setEnabled(false);
}

void ModbusScreen::fanhuiClick()
{
    close();
}

// ---- GenericPollHost ----

QString ModbusScreen::startText(int window) const
{
    return pollWindow(window).start->text();
}

QString ModbusScreen::lengthText(int window) const
{
    return pollWindow(window).length->text();
}

QString ModbusScreen::stationText() const
{
    return TextID_->text();
}

ValueFormat ModbusScreen::valueFormat() const
{
    if (Opt10_->isChecked())
        return ValueFormat::Decimal;
    if (Opt10u_->isChecked())
        return ValueFormat::UnsignedDecimal;
    if (Opt16_->isChecked())
        return ValueFormat::Hex;
    // Float is what remains when none of the three integer buttons is checked.
    return ValueFormat::Float;
}

void ModbusScreen::setLamp(int window, int cell, bool on)
{
    // The colour is also the stored state: lampLit and coilEditor compare it with exactly these
    // two values, so a different shade here would break them.
    pollWindow(window).lamps[cell]->setColor(on ? BitOnColor : QColor(Qt::black));
}

void ModbusScreen::setValueText(int window, int cell, const QString& text)
{
    // Most registers keep their value from one reply to the next.
    QLabel* label = pollWindow(window).values[cell];
    if (label->text() != text)
        label->setText(text);
}

void ModbusScreen::setTimeoutShown(int window, bool shown)
{
    pollWindow(window).timeout->setVisible(shown);
}

void ModbusScreen::setErrorShown(int window, bool shown)
{
    pollWindow(window).error->setVisible(shown);
}

void ModbusScreen::showMessage(const QString& text)
{
    platform_.messages().show(text);
}

// The text is copied into the queued call, and Qt drops that call if the screen is destroyed
// first.
void ModbusScreen::postMessage(const QString& text)
{
    // Not inside the engine's handler: the box's own event loop runs the
    // timers, and with them the engine again.
    QMetaObject::invokeMethod(this, [this, text] { showMessage(text); }, Qt::QueuedConnection);
}

void ModbusScreen::stopAfterSendFailure(const Failure& failure)
{
    link_->stopAfterSendFailure(failure);
}

// ---- LinkView ----

void ModbusScreen::setNotConnectedShown(bool shown)
{
    // Hidden windows are included, so one added later already shows the right state.
    for (PollWindow& w : windows_)
        w.notConnected->setVisible(shown);
}

void ModbusScreen::moveFocusForLinkButton()
{
    // Run from a timer or the link while a write dialog has the screen
    // disabled, the focus stays where it is.
    if (isEnabled())
        pollWindow(1).start->setFocus();
}
