/*
 * Opens each of the five write dialogs by kind and runs the same checks on them. openEditor fills
 * the shared state with what a kind needs, buttonsOf names its two buttons, and addKindRows feeds
 * the kinds into the data tables, so a new dialog has to be added to all three and to window_data.
 * The later tests look at the single slot for a staged frame, at the disabled screen behind the
 * dialog, and at the moment when a closed dialog is deleted.
 */
#include "DialogHarness.h"

#include "dialogs/ChannelModeDialog.h"
#include "dialogs/OutputRangeDialog.h"
#include "dialogs/RegisterWriteDialog.h"
#include "dialogs/SerialSettingsDialog.h"
#include "dialogs/ThermocoupleTypeDialog.h"

#include <QApplication>
#include <QSignalSpy>
#include <QWindow>

// What all five write dialogs share: their windows, and that every way they
// close enables the screen again while only a commit stages a request.
class WriteDialogLifecycleTest : public QObject {
    Q_OBJECT

public:
    // Kinds and ways travel through the data tables as int and are cast back in the tests.
    enum Kind { Register, SerialSettings, ChannelMode, OutputRange, ThermocoupleType };
    // CommitButton and Enter stage a request. FailedCommit clicks the same button as CommitButton,
    // but with an address that does not fit.
    enum Way { CommitButton, Enter, CancelButton, CloseBox, OtherWindow, FailedCommit };

private:
    struct Buttons {
        const char* commit;
        const char* cancel;
    };

    // Button names do not tell their role across dialogs: Command1 commits in SerialSettings and
    // ThermocoupleType but cancels in ChannelMode and OutputRange.
    static Buttons buttonsOf(Kind kind)
    {
        switch (kind) {
        case Register:
            return {"cmdxiugai", "Cmdqx"};
        case SerialSettings:
        case ThermocoupleType:
            return {"Command1", "Command2"};
        case ChannelMode:
        case OutputRange:
            return {"UIxiugai", "Command1"};
        }
        return {};
    }

    // Each dialog opened as its editor opens it, ready for a commit that succeeds.
    static QDialog* openEditor(DialogHarness& harness, Kind kind, std::int32_t address = 26,
                               std::uint8_t resumeStep = PortAddressStep - 1)
    {
        // Address and resume step are in the state before open(), as are the values set in the
        // branches below; captions, texts and preselections go to the dialog itself.
        harness.presetWrite(address, resumeStep);
        SharedState& state = harness.state;
        Messages& messages = harness.messages;
        QWidget* owner = &harness.screen;
        switch (kind) {
        case Register: {
            // Set for each opening, because closing this dialog puts the format back to decimal.
            // It also lets the closing test see that reset, which a decimal start would hide.
            state.editValueFormat = EditFormatHex;
            auto* dialog = RegisterWriteDialog::open(state, messages, owner);
            dialog->setPrompt(QStringLiteral("寄存器1"));
            dialog->setValueText(QStringLiteral("00FF"));
            return harness.opened(dialog);
        }
        case SerialSettings: {
            // Has both a parity and a baud rate, so the commit asks for nothing.
            state.serialConfigPreset = 0x1006;
            auto* dialog = SerialSettingsDialog::open(state, messages, owner);
            dialog->setTitle(QStringLiteral("PLC串口1波特率设置"));
            return harness.opened(dialog);
        }
        case ChannelMode: {
            state.pendingChannel = 3;
            auto* dialog = ChannelModeDialog::open(state, messages, owner);
            dialog->setPrompt(QStringLiteral("第3路AI设置"));
            dialog->preselectFromLabel(QStringLiteral("电压"));
            return harness.opened(dialog);
        }
        case OutputRange: {
            auto* dialog = OutputRangeDialog::open(state, messages, owner);
            dialog->preselectFromLabel(QStringLiteral("电压"));
            dialog->setPrompt(QStringLiteral("AO0输出配置选择"));
            return harness.opened(dialog);
        }
        case ThermocoupleType: {
            // The channel in the state and the one in the caption are set separately and have to
            // agree.
            state.pendingChannel = 5;
            auto* dialog = ThermocoupleTypeDialog::open(state, messages, owner);
            dialog->setChannelCaption(5);
            dialog->preselectFromLabel(QStringLiteral("K"));
            return harness.opened(dialog);
        }
        }
        return nullptr;
    }

    // Hands over name and kind and leaves the row to the caller, so that a test can combine the
    // kinds with columns of its own.
    static void addKindRows(const std::function<void(const char* name, Kind kind)>& addRow)
    {
        addRow("formxiugaidg", Register);
        addRow("Formbps", SerialSettings);
        addRow("UIpeizhi", ChannelMode);
        addRow("AOpeizhi", OutputRange);
        addRow("Formrdoxz", ThermocoupleType);
    }

private slots:
    void window_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");

        QTest::newRow("formxiugaidg") << int(Register) << QStringLiteral("修改单个寄存器") << QSize(252, 133);
        // This caption is the one openEditor sets with setTitle; the other four windows are
        // expected to show their own title.
        QTest::newRow("Formbps") << int(SerialSettings) << QStringLiteral("PLC串口1波特率设置") << QSize(312, 213);
        QTest::newRow("UIpeizhi") << int(ChannelMode) << QStringLiteral("设置") << QSize(212, 131);
        QTest::newRow("AOpeizhi") << int(OutputRange) << QStringLiteral("设置") << QSize(176, 114);
        QTest::newRow("Formrdoxz") << int(ThermocoupleType) << QStringLiteral("热电偶型号设置") << QSize(313, 157);
    }

    void window()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        DialogHarness harness;
        QDialog* dialog = openEditor(harness, Kind(kind));

        // The row tag doubles as the expected object name, so a row cannot be renamed freely.
        // UIpeizhi and AOpeizhi share a caption, and this check tells them apart.
        QCOMPARE(dialog->objectName(), QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(dialog->windowTitle(), caption);
        // Equal minimum and maximum sizes keep the user from resizing the window.
        QCOMPARE(dialog->minimumSize(), size);
        QCOMPARE(dialog->maximumSize(), size);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Its own window, so that the disabled screen leaves it usable.
        QVERIFY(dialog->isWindow());
        QVERIFY(dialog->isEnabled());
        // Centred on the screen's frame, title bar included, and not on its client area.
        QCOMPARE(dialog->geometry().center(), harness.screen.frameGeometry().center());
    }

    void everyCloseEnablesTheScreen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("way");

        const std::array<std::pair<Way, const char*>, 6> ways{{{CommitButton, "修改"},
                                                               {Enter, "Enter"},
                                                               {CancelButton, "取消"},
                                                               {CloseBox, "close box"},
                                                               {OtherWindow, "another window activated"},
                                                               {FailedCommit, "failed commit"}}};
        // Five kinds times six ways make 30 rows, each named after both, such as "Formbps /
        // Enter".
        addKindRows([&](const char* name, Kind kind) {
            for (const auto& [way, wayName] : ways)
                QTest::addRow("%s / %s", name, wayName) << int(kind) << int(way);
        });
    }

    void everyCloseEnablesTheScreen()
    {
        QFETCH(int, kind);
        QFETCH(int, way);
        DialogHarness harness;
        QDialog* dialog = openEditor(harness, Kind(kind));
        const Buttons buttons = buttonsOf(Kind(kind));
        // Declared before the switch because a case label may not jump past its construction, and
        // because it has to stay alive until the final checks. It is shown only for OtherWindow.
        QWidget otherWindow;

        switch (Way(way)) {
        case CommitButton:
            harness.click(QString::fromLatin1(buttons.commit));
            break;
        case Enter: {
            // Enter goes to Text1 in the register editor, and in the other dialogs to whatever has
            // the focus after opening. The check below makes sure that this widget belongs to the
            // dialog, or the key would prove nothing.
            QWidget* focused = kind == Register ? harness.control<QWidget>(QStringLiteral("Text1"))
                                                : QApplication::focusWidget();
            QVERIFY(focused && focused->window() == dialog);
            QTest::keyClick(focused, Qt::Key_Return);
            break;
        }
        case CancelButton:
            harness.click(QString::fromLatin1(buttons.cancel));
            break;
        case CloseBox:
            // Closes the native window, the path a click on the title bar's close box takes,
            // instead of calling close() on the dialog.
            dialog->windowHandle()->close();
            break;
        case OtherWindow:
            otherWindow.show();
            otherWindow.activateWindow();
            // Activation arrives later through the window system, and it is what makes the dialog
            // close.
            QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
            break;
        case FailedCommit:
            // Replaces the preset 26 after the opening. 70000 is above 65535, so each kind's
            // commit ends in the overflow message.
            harness.state.pendingAddress = 70000;
            harness.click(QString::fromLatin1(buttons.commit));
            break;
        }

        const bool committed = way == CommitButton || way == Enter;
        QCOMPARE(!harness.stagedFrame().isEmpty(), committed);
        QCOMPARE(harness.messages.shown,
                 way == FailedCommit ? QStringList{QStringLiteral("错误代码: 6;描述:溢出")} : QStringList{});
        QVERIFY(harness.screen.isEnabled());
        if (kind == Register)
            QCOMPARE(harness.state.editValueFormat, EditFormatDecimal);
        // The dialog is deleted from the event loop and not within the close, so the check has to
        // wait for it.
        QTRY_VERIFY(harness.dialogDeleted());
    }

    void disabledScreenTakingActivationGivesItBack_data()
    {
        QTest::addColumn<int>("kind");
        addKindRows([](const char* name, Kind kind) { QTest::newRow(name) << int(kind); });
    }

    // Under some window managers a click on the greyed screen activates it.
    void disabledScreenTakingActivationGivesItBack()
    {
        QFETCH(int, kind);
        DialogHarness harness;
        // The dialog deletes itself when closed. The QPointer turns null in that case, so a wrong
        // close fails the test instead of leaving a dangling pointer.
        QPointer<QDialog> dialog = openEditor(harness, Kind(kind));

        // Created before the activation so that the first focus change is recorded.
        QSignalSpy focusChanges(qApp, &QGuiApplication::focusWindowChanged);
        harness.screen.activateWindow();
        QTRY_VERIFY(!focusChanges.isEmpty());
        // Proves that the screen really took the activation first. Without this, a window manager
        // that ignored the request would let the test pass with nothing tried.
        QCOMPARE(focusChanges.front().front().value<QWindow*>(), harness.screen.windowHandle());
        QTRY_VERIFY(dialog && dialog->isActiveWindow());
        QVERIFY(harness.dialogOpen());
        QVERIFY(!harness.screen.isEnabled());
        QVERIFY(harness.stagedFrame().isEmpty());
    }

    // Its own box runs inside the dialog's handler: a close meanwhile deletes
    // the dialog only after the box is gone.
    void closedWhileItsOwnBoxIsUpIsDeletedAfterIt()
    {
        DialogHarness harness;
        // Not opened through openEditor, whose preset 0x1006 is complete and would commit without
        // a message box.
        harness.presetWrite(101, PortConfigStep - 1);
        harness.state.serialConfigPreset = 0x0007;  // no parity: the commit asks for one
        auto* dialog = SerialSettingsDialog::open(harness.state, harness.messages, &harness.screen);
        harness.opened(dialog);
        bool aliveAfterClose = false;
        // Runs while the message box is up, that is, inside the dialog's own click handler.
        harness.messages.whileShown = [&] {
            QPointer<QDialog> watched = dialog;
            dialog->close();
            // Delivers deletions that are already posted. A dialog that had scheduled its own
            // during close() would be gone when watched is read, and the handler would return into
            // a deleted object.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            aliveAfterClose = !watched.isNull();
        };
        harness.click(QStringLiteral("Command1"));

        QCOMPARE(harness.messages.shown, QStringList{QStringLiteral("请选择校验位")});
        QVERIFY(aliveAfterClose);
        QVERIFY(harness.screen.isEnabled());
        QTRY_VERIFY(harness.dialogDeleted());
    }

    // There is one slot for a staged write. Two commits without a send tick between them leave
    // only the second frame, together with its resume step.
    void secondCommitBeforeTheTickReplacesTheFirst()
    {
        DialogHarness harness;
        openEditor(harness, Register);
        harness.click(QStringLiteral("cmdxiugai"));
        openEditor(harness, SerialSettings, 101, PortConfigStep - 1);
        harness.click(QStringLiteral("Command1"));

        QCOMPARE(harness.stagedFrame(), QStringLiteral("05 06 00 65 10 06 15 93"));
        QCOMPARE(harness.state.stagedResumeStep, PortConfigStep - 1);
    }

    void failedCommitKeepsTheEarlierWrite()
    {
        DialogHarness harness;
        openEditor(harness, Register);
        harness.click(QStringLiteral("cmdxiugai"));
        // Presetting the second write changes address and resume step for the dialog only; the
        // frame and resume step already staged for register 26 stay until a commit succeeds.
        harness.presetWrite(80, NetworkStep - 1);
        auto* dialog = RegisterWriteDialog::open(harness.state, harness.messages, &harness.screen);
        // No format is set here: the first commit put it back to decimal, where 65536 is one more
        // than a register takes.
        dialog->setValueText(QStringLiteral("65536"));
        harness.opened(dialog);
        harness.click(QStringLiteral("cmdxiugai"));

        QCOMPARE(harness.messages.shown, QStringList{QStringLiteral("错误代码: 6;描述:溢出")});
        QCOMPARE(harness.stagedFrame(), QStringLiteral("05 06 00 1A 00 FF E9 C9"));
        QCOMPARE(harness.state.stagedResumeStep, PortAddressStep - 1);
    }

    void closeEnablesTheScreenTheKeyNames_data()
    {
        QTest::addColumn<QString>("deviceKey");
        QTest::addColumn<QString>("screenKey");
        QTest::addColumn<bool>("enabled");

        QTest::newRow("empty key is ZarnF") << QString() << QStringLiteral("ZarnFPLC") << true;
        QTest::newRow("generic screen") << QStringLiteral("modbus") << QStringLiteral("modbus") << true;
        QTest::newRow("another screen's key") << QStringLiteral("ZarnGPLC") << QStringLiteral("ZarnFPLC") << false;
    }

    // Which screen is enabled again depends on the device key in the state, not on the dialog's
    // owner. In the last row harness.screen is the owner, but the key names another screen, so it
    // stays disabled.
    void closeEnablesTheScreenTheKeyNames()
    {
        QFETCH(QString, deviceKey);
        QFETCH(QString, screenKey);
        QFETCH(bool, enabled);
        DialogHarness harness(true, screenKey);
        harness.state.deviceKey = deviceKey;
        openEditor(harness, ChannelMode);

        // Command1 is the cancel button of this dialog, so the screen is enabled by the close
        // alone, without a write.
        harness.click(QStringLiteral("Command1"));

        QCOMPARE(harness.screen.isEnabled(), enabled);
    }
};

QTEST_MAIN(WriteDialogLifecycleTest)
#include "tst_writedialoglifecycle.moc"
