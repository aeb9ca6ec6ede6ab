#include "WriteDialog.h"

#include "core/WriteRefusals.h"
#include "platform/DesignFont.h"
#include "platform/Twips.h"
#include "platform/WindowRules.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWindow>

namespace {

bool fitsRegister(std::int32_t value)
{
    return value >= 0 && value <= 0xFFFF;
}

}  // namespace

WriteDialog::WriteDialog(SharedState& state, Messages& messages, const QString& objectName, const QString& caption,
                         int clientWidth, int clientHeight)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      messages_(messages)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(twipsSize(clientWidth, clientHeight));
    // A dialog designed at a size of its own sets it in its constructor.
    setFont(designFont());
    // accept(), reject() and every close all end in finished().
    connect(this, &QDialog::finished, this, &WriteDialog::unload);
    connect(this, &QDialog::finished, this, &WriteDialog::deleteWhenSafe);
}

void WriteDialog::deleteWhenSafe()
{
    if (showingMessage_)
        closedDuringMessage_ = true;
    else
        deleteLater();
}

void WriteDialog::showOver(QWidget* owner)
{
    owner_ = owner != nullptr ? owner->window() : nullptr;
    centreWindow(*this, owner != nullptr ? owner->window()->frameGeometry() : screen()->availableGeometry());
    if (!taskBarEntry_ && owner != nullptr) {
        winId();
        windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    show();
}

void WriteDialog::placeControl(QWidget* control, const QString& name, Place place)
{
    control->setObjectName(name);
    const QSize size = place.width > 0 ? twipsSize(place.width, place.height) : control->sizeHint();
    control->setGeometry(QRect(twipsPoint(place.x, place.y), size));
}

void WriteDialog::commit(const std::function<Expected<Bytes>()>& build)
{
    // Checked before the request is built, which may change the presets.
    if (screenStillPolls()) {
        const Expected<Bytes> request = build();
        if (request)
            stageWrite(state_, request.value(), state_.resumeStepPreset);
        else
            showMessage(errorMessageText(request.failure()));
    }
    close();
}

bool WriteDialog::screenStillPolls()
{
    if (screenByKeyPolls(state_))
        return true;
    showMessage(NotConnectedWriteText);
    return false;
}

void WriteDialog::showMessage(const QString& text)
{
    {
        const QScopedValueRollback<bool> showing(showingMessage_, true);
        messages_.show(text);
    }
    if (closedDuringMessage_)
        deleteLater();
}

WireForm WriteDialog::wireForm() const
{
    return state_.isRtu() ? WireForm::Rtu : WireForm::Tcp;
}

Expected<std::uint16_t> WriteDialog::pendingRegister() const
{
    if (!fitsRegister(state_.pendingAddress))
        return overflowFailure();
    return static_cast<std::uint16_t>(state_.pendingAddress);
}

Expected<Bytes> WriteDialog::writeSingleRegister(std::int32_t value) const
{
    const Expected<std::uint16_t> address = pendingRegister();
    if (!address)
        return address.failure();
    if (!fitsRegister(value))
        return overflowFailure();
    return buildWriteSingleRegister(wireForm(), state_.pendingStation, *address, static_cast<std::uint16_t>(value));
}

Expected<Bytes> WriteDialog::writeRegisters(const std::vector<std::uint16_t>& values) const
{
    const Expected<std::uint16_t> address = pendingRegister();
    if (!address)
        return address.failure();
    return buildWriteMultipleRegisters(wireForm(), state_.pendingStation, *address, values);
}

void WriteDialog::unload()
{
    enableScreenByKey(state_);
}

void WriteDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The box of one of the dialog's own messages does not close it.
    if (showingMessage_ || !activationTakenByOtherWindow(*this, *event))
        return;
    QWidget* active = QApplication::activeWindow();
    if (owner_ && active == owner_ && !owner_->isEnabled()) {
        // Asked for once this activation change is over.
        QMetaObject::invokeMethod(this, [this] { activateWindow(); raise(); }, Qt::QueuedConnection);
        return;
    }
    if (closesOnDeactivation_)
        close();
}

void WriteDialog::keyPressEvent(QKeyEvent* event)
{
    // No button of these dialogs is a cancel button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
