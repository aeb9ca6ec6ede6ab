// A message of the screen while one of its write dialogs is open, with the
// real message box: the box belongs to no dialog, the dialog that loses the
// activation to it closes and goes away safely, and the screen lives on.

#include "tests/support/ConfirmedMessageBoxes.h"
#include "tests/support/LinkFaults.h"
#include "tests/support/ScreenFixture.h"

#include "devices/Models.h"
#include "dialogs/ChannelModeDialog.h"
#include "dialogs/ThermocoupleTypeDialog.h"

#include <QApplication>
#include <QPointer>

#include <span>

namespace {

using BoxScreen = BasicScreenFixture<RealBoxPlatform>;

// The link faults every screen shares, then two of the device screens' own.
enum ScreenTrigger { ConnectTimeout = int(LinkFault::SerialWriteFails) + 1, WriteRefused };
enum DialogKind { RegisterValue, SerialSettings, OutputRange, ChannelMode, ThermocoupleType };

// Opens the dialog as its editor does: the frame's editors by double-click,
// the mode and type dialogs of other models directly, with the screen disabled.
QPointer<QDialog> openDialog(BoxScreen& f, DialogKind kind)
{
    const auto opened = [](const char* name) { return QPointer<QDialog>(qobject_cast<QDialog*>(visibleWindow(name))); };
    switch (kind) {
    case RegisterValue:
        f.doubleClick(QStringLiteral("Labelsj(1)"));
        return opened("formxiugaidg");
    case SerialSettings:
        f.doubleClick(QStringLiteral("LBC1bps"));
        return opened("Formbps");
    case OutputRange:
        f.doubleClick(QStringLiteral("LBAOSZ1"));
        return opened("AOpeizhi");
    case ChannelMode:
        ChannelModeDialog::open(f.state, f.platform.messages(), f.screen);
        f.screen->setEnabled(false);
        return opened("UIpeizhi");
    case ThermocoupleType:
        ThermocoupleTypeDialog::open(f.state, f.platform.messages(), f.screen);
        f.screen->setEnabled(false);
        return opened("Formrdoxz");
    }
    return {};
}

}  // namespace

class MessagesOverDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
    }
    void screenMessageWithDialogOpen_data();
    void screenMessageWithDialogOpen();
};

void MessagesOverDialogsTest::screenMessageWithDialogOpen_data()
{
    QTest::addColumn<int>("trigger");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    const struct {
        DialogKind kind;
        const char* name;
    } kinds[] = {{RegisterValue, "formxiugaidg"}, {SerialSettings, "Formbps"}, {OutputRange, "AOpeizhi"},
                 {ChannelMode, "UIpeizhi"},       {ThermocoupleType, "Formrdoxz"}};
    const LinkFaultCase screenTriggers[] = {
        {LinkFault(ConnectTimeout), "connect time-out", "连接超时，请检查IP设置或者连线"},
        {LinkFault(WriteRefused), "write refused", "写入被拒绝，异常码: 02"},
    };
    using Cases = std::span<const LinkFaultCase>;
    for (const Cases cases : {Cases(LinkFaultCases), Cases(screenTriggers)}) {
        for (const LinkFaultCase& trigger : cases) {
            for (const auto& kind : kinds) {
                QTest::addRow("%s / %s", trigger.name, kind.name)
                    << int(trigger.fault) << int(kind.kind) << QString::fromUtf8(trigger.message);
            }
        }
    }
}

void MessagesOverDialogsTest::screenMessageWithDialogOpen()
{
    QFETCH(int, trigger);
    QFETCH(int, kind);
    QFETCH(QString, message);
    BoxScreen f(faultIsOverRtu(LinkFault(trigger)) ? BoxScreen::Rtu : BoxScreen::Tcp, zarnF());
    QVERIFY(QTest::qWaitForWindowActive(f.screen));

    // Editors open only while polling, and Formbps once the words are read.
    f.connectLink();
    f.pollTo(3);
    f.reply(readReply(3, {0x10, 0x06, 0xD0, 0x07, 0x90, 0x08}));
    if (trigger == WriteRefused) {
        f.click(QStringLiteral("jdz(0)"));
        f.sendTick();
    }

    QPointer<QDialog> dialog = openDialog(f, DialogKind(kind));
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QVERIFY(!f.screen->isEnabled());

    switch (trigger) {
    case ConnectTimeout:
        // A new connection requested, then a dialog opened while it waits:
        // only the mode and type dialogs open so, the others are brought
        // to it here with the screen's buttons pressed behind them.
        f.screen->setEnabled(true);
        f.click(QStringLiteral("duankai"));
        f.click(QStringLiteral("lianjie"));
        f.screen->setEnabled(false);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        for (int i = 0; i < 6; ++i)
            f.timer("Timerljcs").fire();
        break;
    case WriteRefused:
        f.reply({0x85, 2});
        break;
    default:
        injectLinkFault(f, LinkFault(trigger), "Timercs");
    }
    QTRY_COMPARE(f.platform.boxes.texts, QStringList{message});

    // The box was nobody's child; the dialog it took the activation from is gone.
    QCOMPARE(f.platform.boxes.parentOfLastBox, nullptr);
    QVERIFY(f.screen);
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(f.screen->isEnabled());
}

QTEST_MAIN(MessagesOverDialogsTest)
#include "tst_messages_over_dialogs.moc"
