// A message of the generic screen while one of its write dialogs is open,
// with the real message box: the box belongs to no dialog, the single-write
// dialogs that lose the activation to it close and go away safely, the
// multiple-write dialogs stay open with the screen still disabled, and the
// screen lives on.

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
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        const struct {
            DialogKind kind;
            const char* name;
        } kinds[] = {{SingleCoil, "Formdoxg"}, {Register, "formxiugaidg"}, {Range, "Form1516"},
                     {CoilRows, "Form15"},     {RegisterRows, "Form16"}};
        for (const LinkFaultCase& fault : LinkFaultCases) {
            for (const auto& kind : kinds) {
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
};

QTEST_MAIN(ModbusMessagesOverDialogsTest)
#include "tst_modbus_messages_over_dialogs.moc"
