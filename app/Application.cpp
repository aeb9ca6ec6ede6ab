#include "Application.h"

#include "Launcher.h"

#include "platform/WindowRules.h"

#include <QScreen>

Application::Application(SharedState& state, const ScreenCatalog& screens, Messages& messages, Shell& shell,
                         QString programDirectory)
    : state_(state),
      screens_(screens),
      messages_(messages),
      shell_(shell),
      programDirectory_(std::move(programDirectory))
{
}

Application::~Application()
{
    if (screen_) {
        screen_->disconnect(this);
        delete screen_;
    }
    delete launcher_;
}

void Application::start()
{
    showLauncher();
}

void Application::showLauncher()
{
    launcher_ = new Launcher(state_, screens_, messages_, shell_, programDirectory_);
    connect(launcher_, &Launcher::screenEntered, this, &Application::showScreen);
    launcher_->show();
}

void Application::showScreen(QWidget* screen)
{
    screen_ = screen;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // The screen is shown before the launcher closes. When it closes, the
    // quit that Qt queues for the last window closed is still pending while
    // the screen is destroyed; showing the new launcher then cancels it.
    connect(screen, &QObject::destroyed, this, &Application::showLauncher);
    centreWindow(*screen, screen->screen()->availableGeometry());
    screen->show();
}
