#pragma once

#include "core/Bytes.h"
#include "core/Failure.h"
#include "core/ModbusFrames.h"
#include "core/SharedState.h"
#include "platform/Messages.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// What the five shared write dialogs have in common: a fixed-size window over
// the screen that opened it, a commit that validates, builds the complete
// request, stages it and closes, and a close handler that runs on every way
// the dialog closes (commit, failed commit, cancel, close box, another window
// of the program taking the activation) and enables the screen again.
//
// The opening screen disables itself while the dialog is open, so the dialog
// is a top-level window of its own and never the screen's Qt child: a
// disabled parent would disable the dialog with it. The disabled screen
// taking the activation (a click on it under some window managers) gives it
// straight back to the dialog, which stays open.
//
// It deletes itself once closed, but never while one of its own message
// boxes is still up: that box's event loop runs inside the dialog's handler.
// `state` and `messages` must outlive it.
class WriteDialog : public QDialog {
    Q_OBJECT
protected:
    // A control's place in window units; without a size the control takes
    // its natural one.
    struct Place {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    WriteDialog(SharedState& state, Messages& messages, const QString& objectName, const QString& caption,
                int clientWidth, int clientHeight);

    // Shows the dialog without waiting for it, centred over `owner`.
    template <class Dialog>
    static Dialog* shownOver(Dialog* dialog, QWidget* owner)
    {
        dialog->showOver(owner);
        return dialog;
    }

    // Without an entry of its own in the task bar the dialog belongs to its
    // owner's window at the window-system level.
    void setTaskBarEntry(bool shown) { taskBarEntry_ = shown; }

    // Most write dialogs close when another window of the program takes the
    // activation; those that open further windows of their own do not.
    void setClosesOnDeactivation(bool closes) { closesOnDeactivation_ = closes; }

    void placeControl(QWidget* control, const QString& name, Place place);

    template <class Control>
    Control* addControl(QWidget* parent, const QString& name, const QString& text, Place place)
    {
        auto* control = new Control(text, parent);
        placeControl(control, name, place);
        return control;
    }

    // Stages the request `build` makes and closes. A failure is shown instead,
    // nothing is staged and the dialog closes all the same; so it is when the
    // open screen no longer polls.
    void commit(const std::function<Expected<Bytes>()>& build);

    // Whether the open screen still polls; if not, the operator is told that
    // nothing can be written. The link may have dropped since the editor
    // opened the dialog, and a write staged without a send tick would be
    // dropped by the next connection without a word.
    bool screenStillPolls();

    // A message of the dialog's own: while its box is up the dialog stays
    // open although it is no longer the active window.
    void showMessage(const QString& text);

    // Requests to pendingStation at pendingAddress over the chosen protocol;
    // an address or value that does not fit its 16-bit field is an overflow.
    Expected<Bytes> writeSingleRegister(std::int32_t value) const;
    Expected<Bytes> writeRegisters(const std::vector<std::uint16_t>& values) const;

    WireForm wireForm() const;
    Messages& messages() const { return messages_; }

    // Runs once, whichever way the dialog closes.
    virtual void unload();

    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    SharedState& state_;

private:
    void showOver(QWidget* owner);
    void deleteWhenSafe();
    Expected<std::uint16_t> pendingRegister() const;

    Messages& messages_;
    QPointer<QWidget> owner_;
    bool taskBarEntry_ = true;
    bool closesOnDeactivation_ = true;
    bool showingMessage_ = false;
    bool closedDuringMessage_ = false;
};
