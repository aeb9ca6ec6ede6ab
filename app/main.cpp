#include "Application.h"
#include "ScreenCatalog.h"
#include "ScreenRegistration.h"
#include "core/SharedState.h"
#include "platform/DesktopPlatform.h"
#include "platform/SystemTexts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarn系列PLC通讯测试"));
    useChineseSystemTexts(qtApplication);

    SharedState state;
    DesktopPlatform platform;
    ScreenCatalog screens;
    registerScreens(screens, state, platform);

    Application application(state, screens, platform.messages(), platform.shell(),
                            QCoreApplication::applicationDirPath());
    application.start();
    return QApplication::exec();
}
