// A message of the generic screen while one of its write dialogs is open,
// with the real message box: the box belongs to no dialog, the single-write
// dialogs that lose the activation to it close and go away safely, the
// multiple-write dialogs stay open with the screen still disabled, and the
// screen lives on.

#include "modbus_screen/ModbusScreen.h"

#include "tests/support/ConfirmedMessageBoxes.h"
#include "tests/support/ScreenFixture.h"

#include <QCheckBox>
#include <QPointer>

namespace {

class RealBoxPlatform : public FakePlatform {
public:
    Messages& messages() override { return boxes; }
    ConfirmedMessageBoxes boxes;
};

using BoxScreen = BasicScreenFixture<RealBoxPlatform, ModbusScreen>;

enum Trigger { TcpTimeouts, TcpError, TcpSendFails, SerialWriteFails };
enum DialogKind { SingleCoil, Register, Range, CoilRows, RegisterRows };

bool closesWithTheActivation(DialogKind kind)
{
    return kind == SingleCoil || kind == Register;
}

QPointer<QDialog> opened(const char* name)
{
    return QPointer<QDialog>(qobject_cast<QDialog*>(visibleWindow(name)));
}

// Opens the dialog as the operator does, by double-click and, for the rows,
// through the range dialog.
QPointer<QDialog> openDialog(BoxScreen& f, DialogKind kind)
{
    if (kind == Register || kind == RegisterRows) {
        auto* list = f.control<QComboBox>(QStringLiteral("Cbgnm1"));
        list->setCurrentIndex(2);
        emit list->activated(2);
    }
    f.control<QCheckBox>(QStringLiteral("Chk15"))->setChecked(kind == Range || kind == CoilRows);
    f.control<QCheckBox>(QStringLiteral("Chk16"))->setChecked(kind == RegisterRows);
    const bool coil = kind == SingleCoil || kind == Range || kind == CoilRows;
    f.doubleClick(coil ? QStringLiteral("lbDO1(0)") : QStringLiteral("xs1(0)"));
    switch (kind) {
    case SingleCoil:
        return opened("Formdoxg");
    case Register:
        return opened("formxiugaidg");
    case Range:
        return opened("Form1516");
    case CoilRows:
    case RegisterRows:
        controlIn<QLineEdit>("Form1516", QStringLiteral("Text3"))->setText(QStringLiteral("10"));
        clickIn("Form1516", "CmdOK");
        return opened(kind == CoilRows ? "Form15" : "Form16");
    }
    return {};
}

}  // namespace

class ModbusMessagesOverDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
    }

    void screenMessageWithDialogOpen_data()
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
            {TcpError, "tcp error", "错误代码: 10054;描述:Connection reset"},
            {TcpSendFails, "tcp send fails", "错误代码: 10057;描述:link down"},
            {SerialWriteFails, "adapter pulled", "错误代码: 9008;描述:No such device"},
        };
        const struct {
            DialogKind kind;
            const char* name;
        } kinds[] = {{SingleCoil, "Formdoxg"}, {Register, "formxiugaidg"}, {Range, "Form1516"},
                     {CoilRows, "Form15"},     {RegisterRows, "Form16"}};
        for (const auto& trigger : triggers) {
            for (const auto& kind : kinds) {
                QTest::addRow("%s / %s", trigger.name, kind.name)
                    << int(trigger.trigger) << int(kind.kind) << QString::fromUtf8(trigger.message);
            }
        }
    }

    void screenMessageWithDialogOpen()
    {
        QFETCH(int, trigger);
        QFETCH(int, kind);
        QFETCH(QString, message);
        BoxScreen f(trigger == SerialWriteFails ? BoxScreen::Rtu : BoxScreen::Tcp);
        QVERIFY(QTest::qWaitForWindowActive(f.screen));
        f.connectLink();

        QPointer<QDialog> dialog = openDialog(f, DialogKind(kind));
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QVERIFY(!f.screen->isEnabled());

        switch (Trigger(trigger)) {
        case TcpTimeouts:
            f.sendTick();
            for (int i = 0; i < 6; ++i)
                f.timer("Timercs1").fire();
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
        }
        QTRY_COMPARE(f.platform.boxes.texts, QStringList{message});

        QCOMPARE(f.platform.boxes.parentOfLastBox, nullptr);
        QVERIFY(f.screen);
        if (closesWithTheActivation(DialogKind(kind))) {
            QTRY_VERIFY(dialog.isNull());
            QVERIFY(f.screen->isEnabled());
        } else {
            // The multiple write goes on until the operator ends it.
            QVERIFY(dialog && dialog->isVisible());
            QVERIFY(!f.screen->isEnabled());
            dialog->close();
            QVERIFY(f.screen->isEnabled());
            QCOMPARE(f.state.multiWriteOpenedBy, (std::array<Bool16, 4>{}));
        }
    }
};

QTEST_MAIN(ModbusMessagesOverDialogsTest)
#include "tst_modbus_messages_over_dialogs.moc"
