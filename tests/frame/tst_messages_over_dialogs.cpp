// A message of the screen while one of its write dialogs is open, with the
// real message box: the box belongs to no dialog, the dialog that loses the
// activation to it closes and goes away safely, and the screen lives on.
// And a dialog still open when the link has dropped: its commit is refused
// and stages nothing, so the next connection sends no write.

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
template <class Fixture>
QPointer<QDialog> openDialog(Fixture& f, DialogKind kind)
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

// Confirms the open dialog as the operator does; the mode dialog writes
// only once a mode is chosen.
void confirm(DialogKind kind)
{
    switch (kind) {
    case RegisterValue:
        return clickIn("formxiugaidg", "cmdxiugai");
    case SerialSettings:
        return clickIn("Formbps", "Command1");
    case OutputRange:
        return clickIn("AOpeizhi", "UIxiugai");
    case ChannelMode:
        clickIn("UIpeizhi", "Optu");
        return clickIn("UIpeizhi", "UIxiugai");
    case ThermocoupleType:
        return clickIn("Formrdoxz", "Command1");
    }
}

const struct {
    DialogKind kind;
    const char* name;
} DialogKinds[] = {{RegisterValue, "formxiugaidg"}, {SerialSettings, "Formbps"}, {OutputRange, "AOpeizhi"},
                   {ChannelMode, "UIpeizhi"},       {ThermocoupleType, "Formrdoxz"}};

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
    void commitAfterLinkDropped_data();
    void commitAfterLinkDropped();
};

void MessagesOverDialogsTest::screenMessageWithDialogOpen_data()
{
    QTest::addColumn<int>("trigger");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    const LinkFaultCase screenTriggers[] = {
        {LinkFault(ConnectTimeout), "connect time-out", "连接超时，请检查IP设置或者连线"},
        {LinkFault(WriteRefused), "write refused", "写入被拒绝，异常码: 02"},
    };
    using Cases = std::span<const LinkFaultCase>;
    for (const Cases cases : {Cases(LinkFaultCases), Cases(screenTriggers)}) {
        for (const LinkFaultCase& trigger : cases) {
            for (const auto& kind : DialogKinds) {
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

void MessagesOverDialogsTest::commitAfterLinkDropped_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("kind");
    for (const LinkFaultCase& fault : LinkFaultCases) {
        for (const auto& kind : DialogKinds)
            QTest::addRow("%s / %s", fault.name, kind.name) << int(fault.fault) << int(kind.kind);
    }
}

void MessagesOverDialogsTest::commitAfterLinkDropped()
{
    QFETCH(int, fault);
    QFETCH(int, kind);
    // The recorded messages take no activation: every dialog stays open
    // through the link's message, as it may behind a real box.
    ScreenFixture f(faultIsOverRtu(LinkFault(fault)) ? ScreenFixture::Rtu : ScreenFixture::Tcp, zarnF());
    f.connectLink();
    f.pollTo(3);
    f.reply(readReply(3, {0x10, 0x06, 0xD0, 0x07, 0x90, 0x08}));
    QPointer<QDialog> dialog = openDialog(f, DialogKind(kind));
    QVERIFY(dialog);

    injectLinkFault(f, LinkFault(fault), "Timercs");
    QVERIFY(!f.timer("Timerfs").isRunning());
    QVERIFY(dialog->isVisible());
    const Bytes frameBefore = f.state.requestFrame;
    const int stepBefore = f.state.pollStep;
    f.platform.recordedMessages.texts.clear();

    confirm(DialogKind(kind));
    QCOMPARE(f.platform.recordedMessages.texts, QStringList{QStringLiteral("未连接，无法写入")});
    QCOMPARE(f.state.requestFrame, frameBefore);
    QCOMPARE(int(f.state.pollStep), stepBefore);
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(f.screen->isEnabled());

    // The next connection polls its cycle and writes nothing.
    f.serial().writeFailure.reset();
    f.tcp().sendFailure.reset();
    f.connectLink();
    const std::size_t sentBefore = f.requestCount();
    for (int tick = 0; tick < 2 * 7; ++tick)
        f.sendTick();
    const std::vector<int> codes = f.functionCodesSent();
    QCOMPARE(codes.size(), sentBefore + 2 * 7);
    for (std::size_t i = sentBefore; i < codes.size(); ++i)
        QVERIFY2(codes[i] >= 1 && codes[i] <= 4, qPrintable(QString::number(codes[i])));
}

QTEST_MAIN(MessagesOverDialogsTest)
#include "tst_messages_over_dialogs.moc"
