#pragma once

#include <QMainWindow>
#include <QString>

#include <vector>

class Messages;
class QButtonGroup;
class QRadioButton;
class ScreenCatalog;
class Shell;
struct SharedState;

// The launcher `main`: the operator picks the protocol and one of the
// fourteen screens and enters it. Every new launcher presets both choices
// from the shared state, so a return from a screen shows the last choice; it
// keeps nothing of its own.
//
// It deletes itself when it closes. `state`, `screens`, `messages` and `shell`
// must outlive it; `programDirectory` is where the help file is looked for.
class Launcher : public QMainWindow {
    Q_OBJECT
public:
    Launcher(SharedState& state, const ScreenCatalog& screens, Messages& messages, Shell& shell,
             QString programDirectory);

signals:
    // A screen was entered: it is built, not yet shown, and the launcher
    // closes as soon as the receivers return.
    void screenEntered(QWidget* screen);

private:
    void buildControls(QWidget* client);
    void buildMenu();
    void presetFromState();
    void enterScreen();
    void openHelp();

    SharedState& state_;
    const ScreenCatalog& screens_;
    Messages& messages_;
    Shell& shell_;
    const QString programDirectory_;

    QRadioButton* optionRtu_ = nullptr;
    QRadioButton* optionTcp_ = nullptr;
    // The device options; an option's id is its row in deviceKeyTable().
    QButtonGroup* devices_ = nullptr;
};
