/*
 * Drives the launcher with mouse clicks and checks what it stores in the shared state, which
 * window it opens and when the program ends. init() gives every data row a fresh Application and a
 * catalog of plain widgets that note the device key while they are built. Windows are looked up by
 * object name each time they are needed, because entering a screen destroys the launcher and
 * leaving the screen brings up another. Messages and opened documents go to recorders that the
 * tests read afterwards.
 */
#include "app/Application.h"
#include "app/ScreenCatalog.h"
#include "core/SharedState.h"
#include "tests/support/Fakes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Hidden windows do not count, so a null result also serves the tests as proof that a window is
// closed, even if its object still awaits deletion.
QWidget* openWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

QWidget* launcher()
{
    return openWindow(QStringLiteral("main"));
}

using Steps = std::vector<std::function<void()>>;

// A missing control or a null window ends the whole test program with the name sought, so callers
// may use the result without a check.
template <class Control = QWidget>
Control* control(QObject* window, const QString& name)
{
    auto* found = window != nullptr ? window->findChild<Control*>(name) : nullptr;
    if (found == nullptr)
        qFatal("no control %s", qPrintable(name));
    return found;
}

void click(QWidget* window, const QString& name)
{
    QTest::mouseClick(control<QAbstractButton>(window, name), Qt::LeftButton);
}

// Takes the way of an operator: a click on the menu's title in the bar, then one on the item. The
// item has a place to click once the menu has popped up, hence the wait between them. If the wait
// times out, the macro returns from this helper alone and the calling test goes on to its own
// checks.
void chooseHelpMenuItem(QWidget* window, const QString& item)
{
    auto* bar = window->findChild<QMenuBar*>();
    auto* menu = control<QMenu>(window, QStringLiteral("bangzhu"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(control<QAction>(window, item)).center());
}

QStringList checkedOptions(QWidget* window)
{
    QStringList names;
    for (QRadioButton* option : window->findChildren<QRadioButton*>()) {
        if (option->isChecked())
            names << option->objectName();
    }
    // The order of findChildren() follows the object tree; sorting frees the comparison from it.
    // Expected lists must be sorted too.
    names.sort();
    return names;
}

}  // namespace

class LauncherTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartPresetsTcpAndZarnF();
    void enterStoresChoiceAndReturnPresetsIt_data();
    void enterStoresChoiceAndReturnPresetsIt();
    void enterWithoutScreenStaysOnLauncher();
    void helpFile_data();
    void helpFile();
    void aboutBoxClosesWhenAnotherWindowIsActivated();
    void programEndsWithItsLastWindow_data();
    void programEndsWithItsLastWindow();

private:
    // Runs the steps one after another inside the program's event loop and
    // tells how many of them ran before the program ended by itself; -1 when
    // it did not end.
    int stepsRunBeforeProgramEnded(const Steps& steps);

    // The objects lent to application_ are declared before it, so that destruction in reverse
    // order takes it down first.
    std::unique_ptr<SharedState> state_;
    std::unique_ptr<ScreenCatalog> screens_;
    std::unique_ptr<QTemporaryDir> programDirectory_;
    RecordingMessages messages_;
    RecordingShell shell_;
    std::unique_ptr<Application> application_;
    QStringList keysSeenByScreens_;  // deviceKey as each screen saw it while being built
};

void LauncherTest::init()
{
    state_ = std::make_unique<SharedState>();
    screens_ = std::make_unique<ScreenCatalog>();
    // Three keys are enough for the tests. The model behind OptionZarnA is left out on purpose of
    // enterWithoutScreenStaysOnLauncher(), which needs an option without a screen.
    const std::pair<const char*, const char*> fakeScreens[] = {
        {"ZarnFPLC", "ZarnF"}, {"ZarnNPLC", "ZarnN"}, {"modbus", "formmodbus"}};
    for (const auto& [key, name] : fakeScreens) {
        // The function runs when the screen is entered, not here. Reading deviceKey at that moment
        // shows whether the launcher stored the key before it had the screen built.
        screens_->add(QString::fromLatin1(key), [this, name = QString::fromLatin1(name)] {
            keysSeenByScreens_ << state_->deviceKey;
            auto* screen = new QWidget;
            screen->setObjectName(name);
            return screen;
        });
    }
    programDirectory_ = std::make_unique<QTemporaryDir>();
    // The recorders belong to the test object and outlive a single test, so their entries are
    // cleared by hand.
    messages_.texts.clear();
    shell_.opened.clear();
    keysSeenByScreens_.clear();
    application_ = std::make_unique<Application>(*state_, *screens_, messages_, shell_, programDirectory_->path());
    application_->start();
    QVERIFY(launcher());
}

void LauncherTest::cleanup()
{
    // The Application goes first, while the state and the catalog it was given still exist; init()
    // then replaces both with nothing referring to them.
    application_.reset();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    // A closed window may still wait for its deferred deletion. Delivering it here keeps a window
    // of one test from living on into the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void LauncherTest::firstStartPresetsTcpAndZarnF()
{
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    QCOMPARE(checkedOptions(launcher()), (QStringList{"OptionTCP", "OptionZarnF"}));
}

void LauncherTest::enterStoresChoiceAndReturnPresetsIt_data()
{
    QTest::addColumn<QString>("protocolOption");
    QTest::addColumn<QString>("deviceOption");
    // The flag is a number, not a bool: -1 stands for RTU and 0 for TCP.
    QTest::addColumn<int>("protocolIsRtu");
    QTest::addColumn<QString>("deviceKey");
    QTest::addColumn<QString>("screen");

    QTest::newRow("RTU, generic screen") << "OptionRTU" << "Optionmodbus" << -1 << "modbus" << "formmodbus";
    QTest::newRow("TCP, last model") << "OptionTCP" << "OptionZarnN" << 0 << "ZarnNPLC" << "ZarnN";
    QTest::newRow("RTU, first model") << "OptionRTU" << "OptionZarnF" << -1 << "ZarnFPLC" << "ZarnF";
}

void LauncherTest::enterStoresChoiceAndReturnPresetsIt()
{
    QFETCH(QString, protocolOption);
    QFETCH(QString, deviceOption);
    QFETCH(int, protocolIsRtu);
    QFETCH(QString, deviceKey);
    QFETCH(QString, screen);

    // Leftovers as from an earlier screen; entering has to set all three back to 0.
    state_->pollStep = StagedWriteStep;
    state_->stepInFlight = 7;
    state_->resumeStepPreset = 3;
    // The QPointer turns null when the window is destroyed, which lets the test wait for the
    // launcher's deletion below.
    QPointer<QWidget> first = launcher();
    click(first, protocolOption);
    click(first, deviceOption);
    click(first, QStringLiteral("jinru"));

    QCOMPARE(state_->protocolIsRtu, protocolIsRtu);
    QCOMPARE(state_->deviceKey, deviceKey);
    // A list of exactly one key proves two things: one screen was built, and the key was already
    // in place by then.
    QCOMPARE(keysSeenByScreens_, QStringList{deviceKey});
    QCOMPARE(state_->pollStep, 0);
    QCOMPARE(state_->stepInFlight, 0);
    QCOMPARE(state_->resumeStepPreset, 0);
    // The screen must be open as soon as the click returns, whereas the old launcher may go later
    // in the event loop and is therefore waited for.
    QWidget* entered = openWindow(screen);
    QVERIFY(entered);
    QTRY_VERIFY(first.isNull());
    QVERIFY(!launcher());

    // The first launcher no longer exists, so the options checked below were preset on a new
    // window.
    entered->close();
    QTRY_VERIFY(launcher());
    QVERIFY(!openWindow(screen));
    QStringList expected{deviceOption, protocolOption};
    expected.sort();
    QCOMPARE(checkedOptions(launcher()), expected);
}

// Without a screen for the chosen model the step fields are still reset, but the choice is not
// stored: RTU was clicked, yet the protocol flag stays false and the key empty.
void LauncherTest::enterWithoutScreenStaysOnLauncher()
{
    state_->pollStep = 5;
    state_->stepInFlight = 5;
    state_->resumeStepPreset = 2;
    QWidget* window = launcher();
    click(window, QStringLiteral("OptionRTU"));
    click(window, QStringLiteral("OptionZarnA"));
    click(window, QStringLiteral("jinru"));

    QCOMPARE(state_->pollStep, 0);
    QCOMPARE(state_->stepInFlight, 0);
    QCOMPARE(state_->resumeStepPreset, 0);
    QCOMPARE(state_->protocolIsRtu, False16);
    QCOMPARE(state_->deviceKey, QString());
    QVERIFY(keysSeenByScreens_.isEmpty());
    // Gives a delayed close or replacement of the launcher time to happen; the same pointer
    // afterwards shows that there was none.
    QTest::qWait(50);
    QCOMPARE(launcher(), window);
}

void LauncherTest::helpFile_data()
{
    QTest::addColumn<bool>("helpFileThere");
    QTest::newRow("beside the program") << true;
    QTest::newRow("missing") << false;
}

void LauncherTest::helpFile()
{
    QFETCH(bool, helpFileThere);
    const QString helpFile = QDir(programDirectory_->path()).filePath(QStringLiteral("帮助.chm"));
    if (helpFileThere) {
        // An empty file will do, since opening it is left to the recording shell.
        QFile file(helpFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    // The current directory is moved away from the program's, so the file is found only if it is
    // sought beside the program.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    // A failed comparison returns early, and the guard restores the directory then too. Being
    // declared after the temporary directory, it runs before that one is removed.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });

    chooseHelpMenuItem(launcher(), QStringLiteral("shuoming"));

    QCOMPARE(shell_.opened, helpFileThere ? QStringList{QFileInfo(helpFile).absoluteFilePath()} : QStringList{});
    QCOMPARE(messages_.texts, helpFileThere ? QStringList{} : QStringList{"找不到帮助文件"});
}

void LauncherTest::aboutBoxClosesWhenAnotherWindowIsActivated()
{
    QWidget* window = launcher();
    chooseHelpMenuItem(window, QStringLiteral("gy"));

    QPointer<QWidget> about = openWindow(QStringLiteral("Formlxfs"));
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("关于HalvyrPLC测试软件"));
    QCOMPARE(control<QLabel>(about, QStringLiteral("Label6"))->text(), QStringLiteral("软件版本：1.01"));
    QCOMPARE(control<QLabel>(about, QStringLiteral("Label8"))->text(), QStringLiteral("2012.10.31"));
    QCOMPARE(control<QLabel>(about, QStringLiteral("Label5"))->text(), QStringLiteral("Halvyr科技有限公司"));
    QVERIFY(!control<QLabel>(about, QStringLiteral("Image1"))->pixmap().isNull());
    // The box has to hold the activation before it can lose it; without this wait the next step
    // might change nothing.
    QTRY_VERIFY(about->isActiveWindow());

    window->activateWindow();
    QTRY_VERIFY(about.isNull());
    QCOMPARE(launcher(), window);
}

void LauncherTest::programEndsWithItsLastWindow_data()
{
    QTest::addColumn<Steps>("steps");

    // The steps look their windows up when they run. While the rows are built, init() has not yet
    // opened the launcher they will use.
    const auto quit = [] { click(launcher(), QStringLiteral("Command1")); };
    const auto openAbout = [] { chooseHelpMenuItem(launcher(), QStringLiteral("gy")); };
    const auto closeAbout = [] { openWindow(QStringLiteral("Formlxfs"))->close(); };
    const auto enterGenericScreen = [] {
        click(launcher(), QStringLiteral("Optionmodbus"));
        click(launcher(), QStringLiteral("jinru"));
    };
    const auto closeGenericScreen = [] { openWindow(QStringLiteral("formmodbus"))->close(); };

    QTest::newRow("quit") << Steps{quit};
    // Quitting closes the launcher but must leave the program running for the About box. Had it
    // ended at once, the count would be 2 instead of 3.
    QTest::newRow("quit with the About box open") << Steps{openAbout, quit, closeAbout};
    QTest::newRow("quit after a screen")
        << Steps{enterGenericScreen, closeGenericScreen, quit};
}

void LauncherTest::programEndsWithItsLastWindow()
{
    QFETCH(Steps, steps);
    QCOMPARE(stepsRunBeforeProgramEnded(steps), static_cast<int>(steps.size()));
}

// With three steps the timer runs them at about 100, 200 and 300 ms. If it fires a fourth time,
// the program has outlived its last step and the result is -1; if the program ends after the
// second, exec() returns and the result is 2.
int LauncherTest::stepsRunBeforeProgramEnded(const Steps& steps)
{
    int run = 0;
    bool ended = true;
    QTimer next;
    next.setInterval(100);
    connect(&next, &QTimer::timeout, [&] {
        if (run == static_cast<int>(steps.size())) {
            ended = false;  // still running after the last step
            QCoreApplication::quit();
            return;
        }
        steps[run++]();
    });
    next.start();
    QCoreApplication::exec();
    return ended ? run : -1;
}

QTEST_MAIN(LauncherTest)
#include "tst_launcher.moc"
