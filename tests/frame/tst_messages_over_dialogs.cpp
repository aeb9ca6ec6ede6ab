// A message of the screen while one of its write dialogs is open, with the
// real message box: the box belongs to no dialog, the dialog that loses the
// activation to it closes and goes away safely, and the screen lives on.

#include "tests/support/ConfirmedMessageBoxes.h"
#include "tests/support/ScreenFixture.h"

#include "devices/Models.h"
#include "dialogs/ChannelModeDialog.h"
#include "dialogs/ThermocoupleTypeDialog.h"

#include <QApplication>
#include <QPointer>

namespace {

class RealBoxPlatform : public FakePlatform {
public:
    Messages& messages() override { return boxes; }
    ConfirmedMessageBoxes boxes;
};

using BoxScreen = BasicScreenFixture<RealBoxPlatform>;

enum Trigger { TcpTimeouts, ConnectTimeout, TcpError, TcpSendFails, SerialWriteFails, WriteRefused };
enum DialogKind { RegisterValue, SerialSettings, OutputRange, ChannelMode, ThermocoupleType };

bool overRtu(Trigger trigger)
{
    return trigger == SerialWriteFails;
}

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
        Trigger trigger;
        const char* name;
        const char* message;
    } triggers[] = {
        {TcpTimeouts, "sixth tcp time-out", "超时太长，连接断开"},
        {ConnectTimeout, "connect time-out", "连接超时，请检查IP设置或者连线"},
        {TcpError, "tcp error", "错误代码: 10054;描述:Connection reset"},
        {TcpSendFails, "tcp send fails", "错误代码: 10057;描述:link down"},
        {SerialWriteFails, "adapter pulled", "错误代码: 9008;描述:No such device"},
        {WriteRefused, "write refused", "写入被拒绝，异常码: 02"},
    };
    const struct {
        DialogKind kind;
        const char* name;
    } kinds[] = {{RegisterValue, "formxiugaidg"}, {SerialSettings, "Formbps"}, {OutputRange, "AOpeizhi"},
                 {ChannelMode, "UIpeizhi"},       {ThermocoupleType, "Formrdoxz"}};
    for (const auto& trigger : triggers) {
        for (const auto& kind : kinds) {
            QTest::addRow("%s / %s", trigger.name, kind.name)
                << int(trigger.trigger) << int(kind.kind) << QString::fromUtf8(trigger.message);
        }
    }
}

void MessagesOverDialogsTest::screenMessageWithDialogOpen()
{
    QFETCH(int, trigger);
    QFETCH(int, kind);
    QFETCH(QString, message);
    BoxScreen f(overRtu(Trigger(trigger)) ? BoxScreen::Rtu : BoxScreen::Tcp, zarnF());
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

    switch (Trigger(trigger)) {
    case TcpTimeouts:
        f.sendTick();
        for (int i = 0; i < 6; ++i)
            f.timer("Timercs").fire();
        break;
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
    case TcpError:
        f.tcp().fail(10054, QStringLiteral("Connection reset"));
        break;
    case TcpSendFails:
        f.tcp().sendFailure = Failure{10057, QStringLiteral("link down")};
        f.sendTick();
        break;
    case SerialWriteFails:
        f.serial().writeFailure = Failure{9008, QStringLiteral("No such device")};
        f.sendTick();
        break;
    case WriteRefused:
        f.reply({0x85, 2});
        break;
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
