// A message of the generic screen while one of its write dialogs is open,
// with the real message box: the box belongs to no dialog, the single-write
// dialogs that lose the activation to it close and go away safely, the
// multiple-write dialogs stay open with the screen still disabled, and the
// screen lives on. And a dialog still open when the link has dropped: its
// confirmation is refused and stages nothing, so the next connection sends
// no write.

#include "modbus_screen/ModbusScreen.h"

#include "tests/support/ConfirmedMessageBoxes.h"
#include "tests/support/LinkFaults.h"
#include "tests/support/ScreenFixture.h"

#include <QCheckBox>
#include <QPointer>

namespace {

using BoxScreen = BasicScreenFixture<RealBoxPlatform, ModbusScreen>;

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
template <class Fixture>
QPointer<QDialog> openDialog(Fixture& f, DialogKind kind)
{
    if (kind == Register || kind == RegisterRows) {
        auto* list = f.template control<QComboBox>(QStringLiteral("Cbgnm1"));
        list->setCurrentIndex(2);
        emit list->activated(2);
    }
    f.template control<QCheckBox>(QStringLiteral("Chk15"))->setChecked(kind == Range || kind == CoilRows);
    f.template control<QCheckBox>(QStringLiteral("Chk16"))->setChecked(kind == RegisterRows);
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

// The button that confirms each dialog.
const char* confirmButton(DialogKind kind)
{
    switch (kind) {
    case SingleCoil:
        return "cmdxg";
    case Register:
        return "cmdxiugai";
    case Range:
        return "CmdOK";
    case CoilRows:
    case RegisterRows:
        return "Command1";
    }
    return nullptr;
}

const struct {
    DialogKind kind;
    const char* name;
} DialogKinds[] = {{SingleCoil, "Formdoxg"}, {Register, "formxiugaidg"}, {Range, "Form1516"},
                   {CoilRows, "Form15"},     {RegisterRows, "Form16"}};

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
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        for (const LinkFaultCase& fault : LinkFaultCases) {
            for (const auto& kind : DialogKinds) {
                QTest::addRow("%s / %s", fault.name, kind.name)
                    << int(fault.fault) << int(kind.kind) << QString::fromUtf8(fault.message);
            }
        }
    }

    void screenMessageWithDialogOpen()
    {
        QFETCH(int, fault);
        QFETCH(int, kind);
        QFETCH(QString, message);
        BoxScreen f(faultIsOverRtu(LinkFault(fault)) ? BoxScreen::Rtu : BoxScreen::Tcp);
        QVERIFY(QTest::qWaitForWindowActive(f.screen));
        f.connectLink();

        QPointer<QDialog> dialog = openDialog(f, DialogKind(kind));
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QVERIFY(!f.screen->isEnabled());

        injectLinkFault(f, LinkFault(fault), "Timercs1");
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

    void commitAfterLinkDropped_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("kind");
        for (const LinkFaultCase& fault : LinkFaultCases) {
            for (const auto& kind : DialogKinds)
                QTest::addRow("%s / %s", fault.name, kind.name) << int(fault.fault) << int(kind.kind);
        }
    }

    void commitAfterLinkDropped()
    {
        QFETCH(int, fault);
        QFETCH(int, kind);
        // The recorded messages take no activation: every dialog stays open
        // through the link's message, as the multiple writes do behind a real box.
        using Screen = BasicScreenFixture<FakePlatform, ModbusScreen>;
        Screen f(faultIsOverRtu(LinkFault(fault)) ? Screen::Rtu : Screen::Tcp);
        f.connectLink();
        QPointer<QDialog> dialog = openDialog(f, DialogKind(kind));
        QVERIFY(dialog);

        injectLinkFault(f, LinkFault(fault), "Timercs1");
        QVERIFY(!f.timer("Timerfs").isRunning());
        QVERIFY(dialog->isVisible());
        const Bytes frameBefore = f.state.requestFrame;
        const int stepBefore = f.state.pollStep;
        f.platform.recordedMessages.texts.clear();

        QTest::mouseClick(dialog->findChild<QAbstractButton*>(QString::fromLatin1(confirmButton(DialogKind(kind)))),
                          Qt::LeftButton);
        QCOMPARE(f.platform.recordedMessages.texts, QStringList{QStringLiteral("未连接，无法写入")});
        QCOMPARE(f.state.requestFrame, frameBefore);
        QCOMPARE(int(f.state.pollStep), stepBefore);
        if (kind == Range) {
            // Refused like a block that does not fit: the range dialog stays,
            // and opens no row dialog.
            QVERIFY(dialog->isVisible());
            QVERIFY(!visibleWindow("Form15") && !visibleWindow("Form16"));
            clickIn("Form1516", "Cmdqx");
        }
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(f.screen->isEnabled());
        QCOMPARE(f.state.multiWriteOpenedBy, (std::array<Bool16, 4>{}));

        // The next connection polls its window and writes nothing.
        f.serial().writeFailure.reset();
        f.tcp().sendFailure.reset();
        f.connectLink();
        const std::size_t sentBefore = f.requestCount();
        for (int tick = 0; tick < 4; ++tick)
            f.sendTick();
        const std::vector<int> codes = f.functionCodesSent();
        QCOMPARE(codes.size(), sentBefore + 4);
        for (std::size_t i = sentBefore; i < codes.size(); ++i)
            QVERIFY2(codes[i] >= 1 && codes[i] <= 4, qPrintable(QString::number(codes[i])));
    }
};

QTEST_MAIN(ModbusMessagesOverDialogsTest)
#include "tst_modbus_messages_over_dialogs.moc"
