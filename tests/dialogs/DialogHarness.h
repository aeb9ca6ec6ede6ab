#pragma once

#include "core/Bytes.h"
#include "core/SharedState.h"
#include "platform/Messages.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>
#include <stdexcept>

// Stands in for the message box: records the text and, like the real box,
// takes the activation from the dialog while it is up.
class MessageBoxStandIn : public Messages {
public:
    void show(const QString& text) override;

    QStringList shown;
    // Runs while the box is up.
    std::function<void()> whileShown;
};

// The shared state, the message box and the screen a dialog is opened from:
// a window registered under its device key, which the opener disables and
// the dialog's close enables again.
class DialogHarness {
public:
    explicit DialogHarness(bool rtu = true, const QString& screenKey = QStringLiteral("ZarnEPLC"));
    ~DialogHarness();

    // What every double-click editor presets before it opens its dialog.
    void presetWrite(std::int32_t address, std::uint8_t resumeStep, std::uint8_t station = 5);

    // The editor's last step: the screen disables itself, then the dialog
    // takes the activation.
    template <class Dialog>
    Dialog* opened(Dialog* dialog)
    {
        screen.setEnabled(false);
        dialog_ = dialog;
        if (!QTest::qWaitForWindowActive(dialog))
            throw std::runtime_error("the dialog did not become the active window");
        return dialog;
    }

    template <class Control = QAbstractButton>
    Control* control(const QString& name) const
    {
        auto* found = dialog_ ? dialog_->findChild<Control*>(name) : nullptr;
        if (found == nullptr)
            throw std::runtime_error(("no control " + name).toStdString());
        return found;
    }

    void click(const QString& name) const;
    void type(const QString& name, const QString& keys) const;

    bool dialogOpen() const { return dialog_ && dialog_->isVisible(); }
    bool dialogDeleted() const { return dialog_.isNull(); }
    // Staged: the frame waiting for the next send tick, as spaced hex.
    QString stagedFrame() const;

    SharedState state;
    MessageBoxStandIn messages;
    QWidget screen;
    // Whether the screen's send tick runs, as the dialogs ask at their commit.
    bool polling = true;

private:
    QString screenKey_;
    QPointer<QDialog> dialog_;
};

QString hexText(const Bytes& bytes);

// Adds the rows "name / RTU" and "name / TCP": the protocol first, then the
// given columns, then the frame expected over that protocol.
template <class... Columns>
void addRtuAndTcpRows(const char* name, const QString& rtuFrame, const QString& tcpFrame,
                      const Columns&... columns)
{
    ((QTest::addRow("%s / RTU", name) << true) << ... << columns) << rtuFrame;
    ((QTest::addRow("%s / TCP", name) << false) << ... << columns) << tcpFrame;
}
