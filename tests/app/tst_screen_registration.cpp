// The program's own catalog: the launcher enters every described model.

#include "app/Application.h"
#include "app/ScreenCatalog.h"
#include "app/ScreenRegistration.h"
#include "core/SharedState.h"
#include "devices/Models.h"
#include "tests/support/Fakes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QtTest>

class ScreenRegistrationTest : public QObject {
    Q_OBJECT
private slots:
    void launcherEntersModel_data();
    void launcherEntersModel();
};

void ScreenRegistrationTest::launcherEntersModel_data()
{
    QTest::addColumn<QString>("model");
    for (const ModelDescriptor* model : allModels())
        QTest::newRow(qPrintable(model->name)) << model->name;
}

void ScreenRegistrationTest::launcherEntersModel()
{
    QFETCH(QString, model);
    SharedState state;
    FakePlatform platform;
    ScreenCatalog screens;
    registerScreens(screens, state, platform);
    Application application(state, screens, platform.messages(), platform.shell(), QDir::tempPath());
    application.start();
    const auto window = [](const QString& name) -> QWidget* {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == name && top->isVisible())
                return top;
        }
        return nullptr;
    };
    QWidget* launcher = window(QStringLiteral("main"));
    QVERIFY(launcher);
    launcher->findChild<QAbstractButton*>(QStringLiteral("Option") + model)->click();
    launcher->findChild<QAbstractButton*>(QStringLiteral("jinru"))->click();

    QWidget* screen = window(model);
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), model + QStringLiteral("PLC 通讯测试"));
    QCOMPARE(state.deviceKey, model + QStringLiteral("PLC"));
}

QTEST_MAIN(ScreenRegistrationTest)
#include "tst_screen_registration.moc"
