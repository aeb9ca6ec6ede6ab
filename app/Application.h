#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class Launcher;
class Messages;
class ScreenCatalog;
class Shell;
struct SharedState;

// Keeps exactly one of the launcher or one screen open.
//
// Contract for screens: a screen is a top-level window that its catalog
// factory builds after the launcher has stored `protocolIsRtu` and
// `deviceKey`, so the screen may read them while it is built. The application
// shows it and makes it delete itself on close (Qt::WA_DeleteOnClose); when it
// is destroyed the application shows a new launcher, which presets the last
// choice. A screen leaves by closing itself ("返回" is close()); it never shows
// the launcher itself, and no other object may own or delete it.
//
// The program ends when its last window closes: the launcher by "退出" or its
// close box, or an About box that was left open after it.
//
// `state`, `screens`, `messages` and `shell` must outlive the application; its
// destruction closes whatever window of the flow is still open, without
// showing the launcher again.
class Application : public QObject {
    Q_OBJECT
public:
    // `programDirectory`: where the launcher looks for the help file.
    Application(SharedState& state, const ScreenCatalog& screens, Messages& messages, Shell& shell,
                QString programDirectory);
    ~Application() override;

    // Shows the first launcher.
    void start();

private:
    void showLauncher();
    void showScreen(QWidget* screen);

    SharedState& state_;
    const ScreenCatalog& screens_;
    Messages& messages_;
    Shell& shell_;
    const QString programDirectory_;

    QPointer<Launcher> launcher_;
    QPointer<QWidget> screen_;
};
