/*
 * Checks how a port's settings word turns into selected options and how the options turn back into
 * a word to write. The top four bits hold the parity and the low four bits the baud rate;
 * openEditor places the word in the state before the dialog opens, and checkedOptions reads back
 * which buttons it selected. A commit needs both a parity and a rate: if one is absent, a message
 * asks for it and the dialog stays open until a later click can stage the frame.
 */
#include "DialogHarness.h"

#include "dialogs/SerialSettingsDialog.h"

// Formbps as the port-settings editor of serial port 1 opens it: station 5,
// register 101, resume step 2, the port's word as the preset.
class SerialSettingsDialogTest : public QObject {
    Q_OBJECT

private:
    static SerialSettingsDialog* openEditor(DialogHarness& harness, int preset)
    {
        harness.presetWrite(101, PortConfigStep - 1);
        harness.state.serialConfigPreset = preset;
        auto* dialog = SerialSettingsDialog::open(harness.state, harness.messages, &harness.screen);
        dialog->setTitle(QStringLiteral("PLC串口1波特率设置"));
        return harness.opened(dialog);
    }

    // Names come back in the order of optionNames, parity before baud rate, and the expected lists
    // must keep that order to compare equal.
    static QStringList checkedOptions(const DialogHarness& harness)
    {
        QStringList names;
        for (const QString& name : optionNames()) {
            if (harness.control(name)->isChecked())
                names << name;
        }
        return names;
    }

    static QStringList optionNames()
    {
        QStringList names{QStringLiteral("OptN"), QStringLiteral("OptO"), QStringLiteral("OptE")};
        for (int i = 0; i < 10; ++i)
            names << QStringLiteral("Optbps(%1)").arg(i);
        return names;
    }

private slots:
    void presetSelects_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QStringList>("checked");

        // Top digit 1 selects OptN. Rate codes 1 to 10 select the button one lower, so 6 is
        // Optbps(5).
        QTest::newRow("0x1006") << 0x1006 << QStringList{"OptN", "Optbps(5)"};
        QTest::newRow("0xD000, code 0 is 9600") << 0xD000 << QStringList{"OptE", "Optbps(5)"};
        // The two halves are judged apart: an unknown parity leaves the three parity buttons clear
        // but code 7 still selects its rate.
        QTest::newRow("0x0007, no parity") << 0x0007 << QStringList{"Optbps(6)"};
        QTest::newRow("0x100B, no baud rate") << 0x100B << QStringList{"OptN"};
        QTest::newRow("0x9FF1, bits 4-11 ignored") << 0x9FF1 << QStringList{"OptO", "Optbps(0)"};
        QTest::newRow("0xD00A") << 0xD00A << QStringList{"OptE", "Optbps(9)"};
        QTest::newRow("0xF00F, nothing") << 0xF00F << QStringList{};
    }

    void presetSelects()
    {
        QFETCH(int, preset);
        QFETCH(QStringList, checked);
        DialogHarness harness;
        openEditor(harness, preset);

        QCOMPARE(checkedOptions(harness), checked);
    }

    void commit_data()
    {
        QTest::addColumn<bool>("rtu");
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QStringList>("thenChosen");
        QTest::addColumn<QString>("frame");

        addRtuAndTcpRows("0x1006 again", "05 06 00 65 10 06 15 93", "00 00 00 00 00 06 01 06 00 65 10 06", 0x1006,
                         QString(), QStringList{});
        // Rate code 0 is shown as 9600, and the commit writes the code of the button, 6. The word
        // therefore changes from D000 to D006 without a click on an option.
        addRtuAndTcpRows("0xD000 as 0xD006", "05 06 00 65 D0 06 45 93", "00 00 00 00 00 06 01 06 00 65 D0 06",
                         0xD000, QString(), QStringList{});
        addRtuAndTcpRows("0x0007 asks parity, then ODD", "05 06 00 65 90 07 B5 93",
                         "00 00 00 00 00 06 01 06 00 65 90 07", 0x0007, QStringLiteral("请选择校验位"),
                         QStringList{"OptO"});
        addRtuAndTcpRows("0x100B asks baud rate, then 115200", "05 06 00 65 10 0A 15 96",
                         "00 00 00 00 00 06 01 06 00 65 10 0A", 0x100B, QStringLiteral("请选择波特率"),
                         QStringList{"Optbps(9)"});
        // Parity and rate are both absent, yet one click brings only the parity message. Both
        // options are chosen before the second click: EVEN gives D and 115200 gives A, hence D0
        // 0A.
        addRtuAndTcpRows("nothing asks parity first, then 115200 EVEN", "05 06 00 65 D0 0A 45 96",
                         "00 00 00 00 00 06 01 06 00 65 D0 0A", 0xF00F, QStringLiteral("请选择校验位"),
                         QStringList{"Optbps(9)", "OptE"});
    }

    // Rows with a message click Command1 twice: the first click must only ask, the second must
    // stage. Rows without one go straight to the single click that stages.
    void commit()
    {
        QFETCH(bool, rtu);
        QFETCH(int, preset);
        QFETCH(QString, asked);
        QFETCH(QStringList, thenChosen);
        QFETCH(QString, frame);
        DialogHarness harness(rtu);
        openEditor(harness, preset);

        if (!asked.isEmpty()) {
            harness.click(QStringLiteral("Command1"));
            // The message box took the activation without closing the dialog.
            QCOMPARE(harness.messages.shown, QStringList{asked});
            QVERIFY(harness.dialogOpen());
            QVERIFY(!harness.screen.isEnabled());
            QCOMPARE(harness.stagedFrame(), QString());
        }
        for (const QString& option : thenChosen)
            harness.click(option);
        harness.click(QStringLiteral("Command1"));

        QCOMPARE(harness.stagedFrame(), frame);
        // One step before the port settings are read, so the written word is read back next.
        QCOMPARE(harness.state.stagedResumeStep, PortConfigStep - 1);
        QVERIFY(!harness.dialogOpen());
        QVERIFY(harness.screen.isEnabled());
    }
};

QTEST_MAIN(SerialSettingsDialogTest)
#include "tst_serialsettingsdialog.moc"
