/*
 * Drives the single-register editor through a harness and compares the Modbus frame it leaves in
 * the shared state, as hex text, with known bytes. openEditor puts format, address and resume step
 * into the state, opens the dialog and fills Text1; the tests then type, press keys or click, and
 * read back frame, messages and format. Values that fit are staged for RTU and for TCP, while an
 * overflowing value or address closes the dialog with one message and leaves the earlier frame
 * alone. A commit or a refusal puts the format back to decimal, so it must be set before an
 * opening that needs another one.
 */
#include "DialogHarness.h"

#include "dialogs/RegisterWriteDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

// formxiugaidg as the screens' register editors open it: station 5, register
// 26, resume step 1, the current value in Text1.
class RegisterWriteDialogTest : public QObject {
    Q_OBJECT

private:
    // Format, address and resume step go into the state before open(), prompt and value into the
    // dialog after it. PortAddressStep - 1 is the step before the one that reads register 26, so
    // polling goes on with that read once the write is sent.
    static RegisterWriteDialog* openEditor(DialogHarness& harness, std::uint8_t format, const QString& current)
    {
        harness.state.editValueFormat = format;
        harness.presetWrite(26, PortAddressStep - 1);
        auto* dialog = RegisterWriteDialog::open(harness.state, harness.messages, &harness.screen);
        dialog->setPrompt(QStringLiteral("串口1站地址"));
        dialog->setValueText(current);
        return harness.opened(dialog);
    }

private slots:
    void typedValueIsStaged_data()
    {
        // addRtuAndTcpRows takes the RTU frame first and the TCP frame second. The values after
        // them fill the columns between rtu and frame, so they must keep the order format,
        // current, typed.
        QTest::addColumn<bool>("rtu");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("frame");

        // The format column holds int, and Qt Test stops on a value of another type, so the
        // constants are turned into int once here.
        const int decimal = EditFormatDecimal;
        const int hex = EditFormatHex;
        const int single = EditFormatFloat;
        const QString current = QStringLiteral("321");
        // A register write goes to unit 1 with length 6 over TCP.
        addRtuAndTcpRows("decimal -1", "05 06 00 1A FF FF A8 39", "00 00 00 00 00 06 01 06 00 1A FF FF", decimal,
                         current, QStringLiteral("-1"));
        addRtuAndTcpRows("decimal -32768", "05 06 00 1A 80 00 C8 49", "00 00 00 00 00 06 01 06 00 1A 80 00",
                         decimal, current, QStringLiteral("-32768"));
        // Only the low 16 bits are sent, so 65535 and -1 give the same FF FF.
        addRtuAndTcpRows("decimal 65535", "05 06 00 1A FF FF A8 39", "00 00 00 00 00 06 01 06 00 1A FF FF",
                         decimal, current, QStringLiteral("65535"));
        // The lowest value taken: the low 16 bits of -65536 are 00 00, while -65537 is refused in
        // the rows further down.
        addRtuAndTcpRows("decimal -65536", "05 06 00 1A 00 00 A9 89", "00 00 00 00 00 06 01 06 00 1A 00 00",
                         decimal, current, QStringLiteral("-65536"));
        // The key filter lets a minus through after digits too. The number ends where the text
        // stops being one, so 12-3 is sent as 12, which is 00 0C.
        addRtuAndTcpRows("decimal 12-3 is 12", "05 06 00 1A 00 0C A9 8C", "00 00 00 00 00 06 01 06 00 1A 00 0C",
                         decimal, current, QStringLiteral("12-3"));
        addRtuAndTcpRows("hex ff", "05 06 00 1A 00 FF E9 C9", "00 00 00 00 00 06 01 06 00 1A 00 FF", hex, current,
                         QStringLiteral("ff"));
        addRtuAndTcpRows("hex FFFF", "05 06 00 1A FF FF A8 39", "00 00 00 00 00 06 01 06 00 1A FF FF", hex, current,
                         QStringLiteral("FFFF"));
        addRtuAndTcpRows("hex empty", "05 06 00 1A 00 00 A9 89", "00 00 00 00 00 06 01 06 00 1A 00 00", hex,
                         QString(), QString());
        // A float goes low half first, to unit pendingStation with length 11 over TCP.
        addRtuAndTcpRows("float -1", "05 10 00 1A 00 02 04 00 00 BF 80 16 7C",
                         "00 00 00 00 00 0B 05 10 00 1A 00 02 04 00 00 BF 80", single, current,
                         QStringLiteral("-1"));
        // 10 is 0x41200000 as a single, sent as 00 00 and then 41 20. The TCP length 0B counts
        // unit, function, address, register count, byte count and data: 1 + 1 + 2 + 2 + 1 + 4 =
        // 11.
        addRtuAndTcpRows("float 10", "05 10 00 1A 00 02 04 00 00 41 20 56 64",
                         "00 00 00 00 00 0B 05 10 00 1A 00 02 04 00 00 41 20", single, current,
                         QStringLiteral("10"));
        // 1E39 is above the largest single, about 3.4E38, but fits a double. It is sent as
        // infinity, 0x7F800000, and not refused.
        addRtuAndTcpRows("float 1E39 is infinity", "05 10 00 1A 00 02 04 00 00 7F 80 46 7C",
                         "00 00 00 00 00 0B 05 10 00 1A 00 02 04 00 00 7F 80", single, current,
                         QStringLiteral("1E39"));
        // What the opener writes is used as it is, however long and whatever it holds.
        addRtuAndTcpRows("float text of the opener", "05 10 00 1A 00 02 04 61 46 CB 3C CE E4",
                         "00 00 00 00 00 0B 05 10 00 1A 00 02 04 61 46 CB 3C", single,
                         QStringLiteral("-1.234567E+07"), QString());
    }

    void typedValueIsStaged()
    {
        QFETCH(bool, rtu);
        QFETCH(int, format);
        QFETCH(QString, current);
        QFETCH(QString, typed);
        QFETCH(QString, frame);
        DialogHarness harness(rtu);
        openEditor(harness, std::uint8_t(format), current);

        // The focus selected the current value, so typing replaces it.
        harness.type(QStringLiteral("Text1"), typed);
        harness.click(QStringLiteral("cmdxiugai"));

        QCOMPARE(harness.stagedFrame(), frame);
        QCOMPARE(harness.state.stagedResumeStep, PortAddressStep - 1);
        // The format goes back to decimal after a hex or float commit as well, so that the next
        // opening does not inherit it.
        QCOMPARE(harness.state.editValueFormat, EditFormatDecimal);
        QVERIFY(!harness.dialogOpen());
        QVERIFY(harness.screen.isEnabled());
        QVERIFY(harness.messages.shown.isEmpty());
    }

    // The first four rows fail on the value. The last two fail on the address, with a value of 1
    // that would itself fit.
    void refusedValueStagesNothing_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("address");

        QTest::newRow("decimal 65536") << int(EditFormatDecimal) << QString() << QStringLiteral("65536") << 26;
        QTest::newRow("decimal -65537") << int(EditFormatDecimal) << QString() << QStringLiteral("-65537") << 26;
        // Given as the current text because typing stops at six characters. 4294967296 is 2 to the
        // 32nd, whose low 32 bits are 0, so a conversion that wrapped would stage a 0 here instead
        // of failing.
        QTest::newRow("beyond 32 bits") << int(EditFormatDecimal) << QStringLiteral("4294967296") << QString()
                                        << 26;
        // Unlike 1E39 this does not even fit a double, whose limit is about 1.8E308, so it
        // overflows instead of turning into infinity.
        QTest::newRow("float beyond a double") << int(EditFormatFloat) << QString() << QStringLiteral("1E999")
                                               << 26;
        QTest::newRow("address beyond 65535") << int(EditFormatDecimal) << QString() << QStringLiteral("1")
                                              << 65536;
        QTest::newRow("negative address") << int(EditFormatFloat) << QString() << QStringLiteral("1") << -1;
    }

    // The state starts with a frame, a poll step and a resume step of its own. A commit that
    // stored any of them before finding the overflow would be noticed in the checks at the end.
    void refusedValueStagesNothing()
    {
        QFETCH(int, format);
        QFETCH(QString, current);
        QFETCH(QString, typed);
        QFETCH(int, address);
        DialogHarness harness;
        harness.state.pollStep = 3;
        harness.state.stagedResumeStep = 2;
        harness.state.requestFrame = {0x05, 0x03};
        openEditor(harness, std::uint8_t(format), current);
        // Set after the opening because openEditor presets 26. The commit works with the address
        // found in the state at the click.
        harness.state.pendingAddress = address;

        harness.type(QStringLiteral("Text1"), typed);
        harness.click(QStringLiteral("cmdxiugai"));

        QCOMPARE(harness.messages.shown, QStringList{QStringLiteral("错误代码: 6;描述:溢出")});
        QVERIFY(!harness.dialogOpen());
        QVERIFY(harness.screen.isEnabled());
        QCOMPARE(harness.state.pollStep, 3);
        QCOMPARE(harness.state.stagedResumeStep, 2);
        QCOMPARE(hexText(harness.state.requestFrame), QStringLiteral("05 03"));
        QCOMPARE(harness.state.editValueFormat, EditFormatDecimal);
    }

    void keyFilter_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");

        // The filter works on single keys, not on the number as a whole: from 1a2.b-3E+ it keeps
        // 1, 2, the minus and 3, although 12-3 is no number.
        QTest::newRow("decimal takes digits and minus") << int(EditFormatDecimal) << QStringLiteral("1a2.b-3E+")
                                                        << QStringLiteral("12-3");
        // The minus counts towards the six characters, which leaves room for five digits.
        QTest::newRow("decimal takes six") << int(EditFormatDecimal) << QStringLiteral("-1234567")
                                           << QStringLiteral("-12345");
        QTest::newRow("hex takes hex digits") << int(EditFormatHex) << QStringLiteral("1g2-Hf")
                                              << QStringLiteral("12f");
        QTest::newRow("hex takes four") << int(EditFormatHex) << QStringLiteral("ABCDE") << QStringLiteral("ABCD");
        // The small e, the plus and the x are dropped one by one, so -1.5e3E+2x becomes -1.53E2. A
        // positive exponent is therefore typed without its sign.
        QTest::newRow("float takes capital E only") << int(EditFormatFloat) << QStringLiteral("-1.5e3E+2x")
                                                    << QStringLiteral("-1.53E2");
        // Ten digits, the point and nine more digits make twenty; the last four keys are ignored.
        QTest::newRow("float takes twenty") << int(EditFormatFloat) << QStringLiteral("1234567890.1234567890123")
                                            << QStringLiteral("1234567890.123456789");
    }

    void keyFilter()
    {
        QFETCH(int, format);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        DialogHarness harness;
        openEditor(harness, std::uint8_t(format), QString());

        harness.type(QStringLiteral("Text1"), typed);

        QCOMPARE(harness.control<QLineEdit>(QStringLiteral("Text1"))->text(), shown);
    }

    void pastingIsRefused()
    {
        DialogHarness harness;
        openEditor(harness, EditFormatDecimal, QStringLiteral("1"));
        QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
        auto* Text1 = harness.control<QLineEdit>(QStringLiteral("Text1"));
        // Drops the selection and puts the cursor behind the 1, so the pastes below start from a
        // plain cursor and not from selected text.
        Text1->end(false);

        QTest::keyClick(Text1, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(Text1, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::mouseClick(Text1, Qt::MiddleButton);

        QCOMPARE(Text1->text(), QStringLiteral("1"));
    }

    // Enter in the field does the same as the commit button: 5 is staged as 00 05 and the dialog
    // closes.
    void enterInText1Commits()
    {
        DialogHarness harness;
        openEditor(harness, EditFormatDecimal, QString());

        harness.type(QStringLiteral("Text1"), QStringLiteral("5"));
        QTest::keyClick(harness.control<QWidget>(QStringLiteral("Text1")), Qt::Key_Return);

        QCOMPARE(harness.stagedFrame(), QStringLiteral("05 06 00 1A 00 05 69 8A"));
        QVERIFY(!harness.dialogOpen());
    }

    void buttonsAnswerNeitherEnterNorEscape_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("修改") << QStringLiteral("cmdxiugai");
        QTest::newRow("取消") << QStringLiteral("Cmdqx");
    }

    // A plain QDialog presses its default button on Enter and rejects on Escape. With the focus on
    // either button this dialog must do neither: it stays open and nothing is staged.
    void buttonsAnswerNeitherEnterNorEscape()
    {
        QFETCH(QString, button);
        DialogHarness harness;
        openEditor(harness, EditFormatDecimal, QStringLiteral("5"));
        QWidget* focused = harness.control<QWidget>(button);
        focused->setFocus();

        QTest::keyClick(focused, Qt::Key_Return);
        QTest::keyClick(focused, Qt::Key_Escape);

        QVERIFY(harness.dialogOpen());
        QCOMPARE(harness.stagedFrame(), QString());
    }

    void nextOpeningAfterFloatWriteIsDecimal()
    {
        DialogHarness harness;
        openEditor(harness, EditFormatFloat, QString());
        harness.type(QStringLiteral("Text1"), QStringLiteral("1.5"));
        harness.click(QStringLiteral("cmdxiugai"));
        // 1.5 as a single, written high half first here, unlike the order in the frame.
        QCOMPARE(harness.state.floatHexText, QStringLiteral("3FC00000"));

        // Reuses whatever format the float commit left in the state. In decimal the point of
        // 1.2345678 is dropped and the rest is cut to six digits, which gives 123456; a format
        // still at float would keep the whole text.
        openEditor(harness, harness.state.editValueFormat, QString());
        harness.type(QStringLiteral("Text1"), QStringLiteral("1.2345678"));

        QCOMPARE(harness.control<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("123456"));
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(RegisterWriteDialogTest)
#include "tst_registerwritedialog.moc"
