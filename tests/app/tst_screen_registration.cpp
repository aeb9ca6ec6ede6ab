// The program's own catalog: the launcher enters every described model and
// the generic screen, and "返回" leads back to it.

#include "app/Application.h"
#include "app/ScreenCatalog.h"
#include "app/ScreenRegistration.h"
#include "core/DeviceKeys.h"
#include "core/SharedState.h"
#include "devices/Models.h"
#include "tests/support/Fakes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QtTest>

// Takes the real screens, built on a fake platform, through one round trip per row: from the
// launcher to the screen and back.
class ScreenRegistrationTest : public QObject {
    Q_OBJECT
private slots:
    void launcherEntersScreen_data();
    void launcherEntersScreen();
};

void ScreenRegistrationTest::launcherEntersScreen_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("screenName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("deviceKey");
    // The rows come from allModels(), so a new model is covered without a change here. All names
    // derive from the model's: ZarnF needs the button OptionZarnF, a window named ZarnF and the
    // key ZarnFPLC.
    for (const ModelDescriptor* model : allModels()) {
        QTest::newRow(qPrintable(model->name)) << QStringLiteral("Option") + model->name << model->name
                                               << model->name + QStringLiteral("PLC 通讯测试")
                                               << model->name + QStringLiteral("PLC");
    }
    QTest::newRow("generic screen") << "Optionmodbus" << "formmodbus" << "modbus" << GenericScreenKey;
}

void ScreenRegistrationTest::launcherEntersScreen()
{
    QFETCH(QString, option);
    QFETCH(QString, screenName);
    QFETCH(QString, title);
    QFETCH(QString, deviceKey);
    // State, platform and catalog are declared before the Application that uses them, so they
    // outlast it at the end of the test.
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
    // click() runs the button's handlers before it returns, so the screen can be looked for right
    // after the second click.
    launcher->findChild<QAbstractButton*>(option)->click();
    launcher->findChild<QAbstractButton*>(QStringLiteral("jinru"))->click();

    QWidget* screen = window(screenName);
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), title);
    QCOMPARE(state.deviceKey, deviceKey);
    // The key stands in openScreens while its screen is open and must be gone again after the
    // return.
    QVERIFY(state.openScreens.contains(deviceKey));

    screen->findChild<QAbstractButton*>(QStringLiteral("fanhui"))->click();
    // The way back may finish in the event loop, so both windows are waited for before openScreens
    // is checked again.
    QTRY_VERIFY(window(QStringLiteral("main")));
    QTRY_VERIFY(!window(screenName));
    QVERIFY(!state.openScreens.contains(deviceKey));
}

QTEST_MAIN(ScreenRegistrationTest)
#include "tst_screen_registration.moc"
