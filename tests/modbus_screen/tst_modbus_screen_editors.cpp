// The generic screen's write editors on fake links and timers: what a
// double-click on a cell presets, which dialog it opens with what in it, and
// the request that reaches the line after the dialog's commit.

#include "modbus_screen/ModbusScreen.h"

#include "tests/dialogs/DialogHarness.h"
#include "tests/support/Frames.h"
#include "tests/support/ScreenFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QRadioButton>

namespace {

using Screen = BasicScreenFixture<FakePlatform, ModbusScreen>;

// Has to match the list entry to the letter, because chooseFunction looks the entry up by its text
// and findText gives -1 when nothing matches.
const QString Holding = QStringLiteral("03保持寄存器");

// Chooses a function code as an operator would. setCurrentIndex alone does not emit activated,
// which Qt keeps for user choices, so the signal is emitted by hand for a screen that listens to
// it.
void chooseFunction(Screen& f, int window, const QString& entry)
{
    auto* list = f.control<QComboBox>(QStringLiteral("Cbgnm%1").arg(window));
    const int index = list->findText(entry);
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Windows 1 to `count` active.
void activateWindows(Screen& f, int count)
{
    // Window 1 counts as active from the start, so the loop begins at 2: a count of 3 clicks the
    // button twice, a count of 1 not at all.
    for (int window = 2; window <= count; ++window)
        f.click(QStringLiteral("cmdzj"));
}

void setStart(Screen& f, int window, const QString& start)
{
    f.control<QLineEdit>(QStringLiteral("Textqs%1").arg(window))->setText(start);
}

QString dialogText(const char* dialog, const char* name)
{
    auto* box = controlIn<QLineEdit>(dialog, QString::fromLatin1(name));
    if (box)
        return box->text();
    auto* label = controlIn<QLabel>(dialog, QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// Polls window 1 of coils, cell 0 lit when `firstOn`.
void readCoils(Screen& f, bool firstOn)
{
    // The poll comes first so that the reply has window 1's request to answer. Its eight data
    // bytes hold 64 coils, enough for a window of 60, and Modbus packs coils from the lowest bit
    // up, so 0x01 lights cell 0 and leaves the rest dark.
    f.pollTo(1);
    f.reply(readReply(0x01, {std::uint8_t(firstOn ? 0x01 : 0x00), 0, 0, 0, 0, 0, 0, 0}));
}

QString hexOfFrame(const Bytes& bytes)
{
    return hexText(bytes);
}

}  // namespace

// Each test builds its own screen, works it through its named controls and then reads the shared
// state or the open dialog. A frame found in requestFrame is staged; it goes out with a later
// tick.
class ModbusScreenEditorsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and data row. Several tests end with their
    // dialog still open, and visibleWindow looks dialogs up by name, so one left behind could be
    // taken for the next test's.
    void cleanup()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(window))
                delete window;
        }
    }

    // The address counts from 0 and the prompt from 1. With start 100 and cell 5 the address is
    // 100 - 1 + 5 = 104, and the prompt names register 105.
    void registerEditor_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("editFormat");
        QTest::addColumn<QString>("valueText");
        QTest::addColumn<QString>("prompt");

        QTest::newRow("window 1, decimal") << 1 << QStringLiteral("1") << QStringLiteral("Opt10") << 0
                                           << QStringLiteral("-1") << 0 << int(EditFormatDecimal)
                                           << QStringLiteral("-1") << QStringLiteral("寄存器1");
        // The cell shows a trailing H in hexadecimal, and the dialog's box has to open without it:
        // 00FFH becomes 00FF.
        QTest::newRow("window 3, hex from 100") << 3 << QStringLiteral("100") << QStringLiteral("Opt16") << 5
                                                << QStringLiteral("00FFH") << 104 << int(EditFormatHex)
                                                << QStringLiteral("00FF") << QStringLiteral("寄存器105");
        QTest::newRow("window 2, float") << 2 << QStringLiteral("1") << QStringLiteral("Opfuds") << 4
                                         << QStringLiteral("1.5") << 4 << int(EditFormatFloat)
                                         << QStringLiteral("1.5") << QStringLiteral("寄存器5");
    }

    void registerEditor()
    {
        QFETCH(int, window);
        QFETCH(QString, start);
        QFETCH(QString, format);
        QFETCH(int, cell);
        QFETCH(QString, caption);
        QFETCH(int, address);
        QFETCH(int, editFormat);
        QFETCH(QString, valueText);
        QFETCH(QString, prompt);
        Screen f(Screen::Rtu);
        f.connectLink();
        activateWindows(f, window);
        setStart(f, window, start);
        chooseFunction(f, window, Holding);
        f.click(format);
        const QString label = QStringLiteral("xs%1(%2)").arg(window).arg(cell);
        // The caption is put straight into the cell, so the test needs no polled reply, and the
        // dialog's preset text can come from nowhere but the cell.
        f.control<QLabel>(label)->setText(caption);

        f.doubleClick(label);

        // Steps count from 0 and windows from 1, so window 3 leaves 2 here as the step to resume
        // at after the write.
        QCOMPARE(int(f.state.resumeStepPreset), window - 1);
        QCOMPARE(f.state.pendingAddress, address);
        QCOMPARE(int(f.state.editValueFormat), editFormat);
        QCOMPARE(dialogText("formxiugaidg", "Text1"), valueText);
        QCOMPARE(dialogText("formxiugaidg", "Label1"), prompt);
        QVERIFY(!f.screen->isEnabled());
    }

    // Input registers can be read but not written in Modbus, so the double-click must open neither
    // dialog and leave the screen enabled.
    void inputRegistersAreNotEdited()
    {
        Screen f(Screen::Rtu);
        f.connectLink();
        chooseFunction(f, 1, QStringLiteral("04输入寄存器"));
        // No window presets 9, as the four windows give 0 to 3. Finding it unchanged afterwards
        // shows that the editor gave up before it touched the shared state.
        f.state.resumeStepPreset = 9;

        f.doubleClick(QStringLiteral("xs1(3)"));

        QCOMPARE(f.state.resumeStepPreset, 9);
        QVERIFY(!visibleWindow("formxiugaidg"));
        QVERIFY(!visibleWindow("Form1516"));
        QVERIFY(f.screen->isEnabled());
    }

    // With Chk16 ticked a double-click opens the range dialog for the whole window. The cell that
    // was clicked does not count: the start box shows 10, the window's start, and not 12 for cell
    // 2.
    void registerEditorOpensTheRangeWithChk16()
    {
        Screen f(Screen::Rtu);
        f.connectLink();
        activateWindows(f, 4);
        chooseFunction(f, 4, Holding);
        setStart(f, 4, QStringLiteral("10"));
        f.control<QLineEdit>(QStringLiteral("Textcd4"))->setText(QStringLiteral("20"));
        f.setStation(QStringLiteral("7"));
        f.control<QCheckBox>(QStringLiteral("Chk16"))->setChecked(true);
        // A marker value. The range dialog settles the address later, when its own boxes are
        // committed, so opening it must leave this one as it was.
        f.state.pendingAddress = 1234;

        f.doubleClick(QStringLiteral("xs4(2)"));

        QWidget* range = visibleWindow("Form1516");
        QVERIFY(range);
        QCOMPARE(range->windowTitle(), QStringLiteral("16:写多个寄存器"));
        QCOMPARE(dialogText("Form1516", "Text1"), QStringLiteral("7"));
        QCOMPARE(dialogText("Form1516", "Text2"), QStringLiteral("10"));
        QCOMPARE(dialogText("Form1516", "Text3"), QStringLiteral("20"));
        // Comparing the whole array shows that window 4 is marked, at index 3, and that no other
        // window is.
        QCOMPARE(f.state.multiWriteOpenedBy, (std::array<Bool16, 4>{0, 0, 0, True16}));
        QCOMPARE(f.state.resumeStepPreset, 3);
        QCOMPARE(f.state.pendingAddress, 1234);
        QCOMPARE(f.state.editValueFormat, EditFormatDecimal);
        QVERIFY(!visibleWindow("formxiugaidg"));
        QVERIFY(!f.screen->isEnabled());
    }

    // The coil counterpart with Chk15. Neither a function code nor a length is chosen here, so the
    // test also rests on window 2 starting out with coils and a length of 60.
    void coilEditorOpensTheRangeWithChk15()
    {
        Screen f(Screen::Rtu);
        f.connectLink();
        activateWindows(f, 2);
        setStart(f, 2, QStringLiteral("30"));
        f.control<QCheckBox>(QStringLiteral("Chk15"))->setChecked(true);

        // Window 2's lamps are spelled with a capital L, unlike window 1's lbDO1, and the lookup
        // goes by that name.
        f.doubleClick(QStringLiteral("LbDO2(0)"));

        QWidget* range = visibleWindow("Form1516");
        QVERIFY(range);
        QCOMPARE(range->windowTitle(), QStringLiteral("15:写多个继电器"));
        QCOMPARE(dialogText("Form1516", "Text2"), QStringLiteral("30"));
        QCOMPARE(dialogText("Form1516", "Text3"), QStringLiteral("60"));
        QCOMPARE(f.state.resumeStepPreset, 1);
        QVERIFY(!visibleWindow("Formdoxg"));
    }

    // addRtuAndTcpRows takes the serial frame, which ends in a CRC, and the TCP frame, which has a
    // seven-byte header instead, and the last value fills the lit column. Function 05 writes FF 00
    // for on and 00 00 for off.
    void coilEditor_data()
    {
        QTest::addColumn<bool>("rtu");
        QTest::addColumn<bool>("lit");
        QTest::addColumn<QString>("frame");
        addRtuAndTcpRows("green lamp", "01 05 00 00 FF 00 8C 3A", "00 00 00 00 00 06 01 05 00 00 FF 00", true);
        addRtuAndTcpRows("black lamp", "01 05 00 00 00 00 CD CA", "00 00 00 00 00 06 01 05 00 00 00 00", false);
    }

    // The dialog preselects the state the lamp shows, so committing it untouched writes that same
    // state back: a lit lamp gives FF 00.
    void coilEditor()
    {
        QFETCH(bool, rtu);
        QFETCH(bool, lit);
        QFETCH(QString, frame);
        Screen f(rtu ? Screen::Rtu : Screen::Tcp);
        f.connectLink();
        // The lamp has to be read before the double-click, since its colour decides which option
        // is preselected.
        readCoils(f, lit);

        f.doubleClick(QStringLiteral("lbDO1(0)"));

        QWidget* dialog = visibleWindow("Formdoxg");
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("修改第1路DO"));
        QVERIFY(controlIn<QRadioButton>("Formdoxg", QString::fromLatin1(lit ? "OptON" : "OptOFF"))->isChecked());
        QVERIFY(!f.screen->isEnabled());
        clickIn("Formdoxg", "cmdxg");

        // The commit stages the frame and moves the poll cycle to the write step. It also notes
        // step 0, window 1's, as the place to go on from, and enables the screen again.
        QCOMPARE(hexOfFrame(f.state.requestFrame), frame);
        QCOMPARE(f.state.pollStep, StagedWriteStep);
        QCOMPARE(f.state.stagedResumeStep, 0);
        QVERIFY(f.screen->isEnabled());
        // The next tick sends it as staged (over TCP with a transaction id of
        // its own), the one after reads window 1 again.
        f.sendTick();
        // The transaction id takes two bytes, six characters of hex text with the spaces, and is
        // skipped over TCP. A serial frame has none and is compared from its first byte.
        QCOMPARE(hexOfFrame(f.lastRequest()).mid(rtu ? 0 : 6), frame.mid(rtu ? 0 : 6));
        f.sendTick();
        QCOMPARE(f.state.stepInFlight, 1);
    }

    // Cell 31 of a window starting at 200 is coil 231, as the caption says, while the address kept
    // for the request is 200 - 1 + 31 = 230.
    void coilEditorCaptionCountsFromTheStart()
    {
        Screen f(Screen::Rtu);
        f.connectLink();
        setStart(f, 1, QStringLiteral("200"));

        f.doubleClick(QStringLiteral("lbDO1(31)"));

        QCOMPARE(visibleWindow("Formdoxg")->windowTitle(), QStringLiteral("修改第231路DO"));
        QCOMPARE(f.state.pendingAddress, 230);
    }

    // Window 3 starts at 3 and cell 6 is edited, so each frame carries address 3 - 1 + 6 = 8.
    // Signed -1 and unsigned 65535 are the same sixteen bits, FF FF, and therefore expect the same
    // frame.
    void registerEditorStagesTheDialogsWrite_data()
    {
        QTest::addColumn<bool>("rtu");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("frame");

        addRtuAndTcpRows("decimal -1", "01 06 00 08 FF FF 09 B8", "00 00 00 00 00 06 01 06 00 08 FF FF",
                         QStringLiteral("Opt10"), QStringLiteral("-1"));
        addRtuAndTcpRows("unsigned 65535", "01 06 00 08 FF FF 09 B8", "00 00 00 00 00 06 01 06 00 08 FF FF",
                         QStringLiteral("Opt10u"), QStringLiteral("65535"));
        addRtuAndTcpRows("hex abcd", "01 06 00 08 AB CD B6 AD", "00 00 00 00 00 06 01 06 00 08 AB CD",
                         QStringLiteral("Opt16"), QStringLiteral("abcd"));
        // A float fills two registers, so it goes out with function 10 hex, count 2 and four data
        // bytes. 10.0 is 41200000 in hex, and the low word is sent first: 00 00 41 20.
        addRtuAndTcpRows("float 10", "01 10 00 08 00 02 04 00 00 41 20 C3 81",
                         "00 00 00 00 00 0B 01 10 00 08 00 02 04 00 00 41 20", QStringLiteral("Opfuds"),
                         QStringLiteral("10"));
    }

    void registerEditorStagesTheDialogsWrite()
    {
        QFETCH(bool, rtu);
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QString, frame);
        Screen f(rtu ? Screen::Rtu : Screen::Tcp);
        f.connectLink();
        activateWindows(f, 3);
        setStart(f, 3, QStringLiteral("3"));
        chooseFunction(f, 3, Holding);
        f.click(format);

        f.doubleClick(QStringLiteral("xs3(6)"));
        auto* box = controlIn<QLineEdit>("formxiugaidg", QStringLiteral("Text1"));
        QVERIFY(box);
        // The box opens with the cell's value in it, so it is selected for the typed text to
        // replace it. Real key events take the text through whatever key handling the box has, and
        // Return commits.
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);

        QCOMPARE(hexOfFrame(f.state.requestFrame), frame);
        QCOMPARE(f.state.stagedResumeStep, 2);
        // The commit puts the format back to decimal even after a hexadecimal or float edit, so
        // the next edit does not inherit it.
        QCOMPARE(f.state.editValueFormat, EditFormatDecimal);
        QVERIFY(f.screen->isEnabled());
    }

    // A station has to be a number that fits one byte. 256 is reported as an overflow, an empty or
    // non-numeric box as a type mismatch, and stopped polling has a message of its own.
    void editorsRefuse_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("message");

        const QString notConnected = QStringLiteral("未连接，无法写入");
        const QString overflow = QStringLiteral("错误代码: 6;描述:溢出");
        const QString typeMismatch = QStringLiteral("错误代码: 13;描述:类型不匹配");
        // One coil cell and one register cell, so that both editors go through the same refusals.
        // QTestData turns the plain C string into the QString that the column holds.
        for (const char* cell : {"lbDO1(0)", "xs2(0)"}) {
            QTest::addRow("%s, polling stopped", cell) << false << QStringLiteral("1") << cell << notConnected;
            QTest::addRow("%s, station 256", cell) << true << QStringLiteral("256") << cell << overflow;
            QTest::addRow("%s, empty station", cell) << true << QString() << cell << typeMismatch;
            QTest::addRow("%s, station abc", cell) << true << QStringLiteral("abc") << cell << typeMismatch;
        }
    }

    void editorsRefuse()
    {
        QFETCH(bool, connected);
        QFETCH(QString, station);
        QFETCH(QString, cell);
        QFETCH(QString, message);
        // The refusal has to come before the choice between single and multiple write, so each row
        // runs with both boxes unticked and then ticked, on a fresh screen each time.
        for (const bool multiple : {false, true}) {
            Screen f(Screen::Rtu);
            activateWindows(f, 2);
            chooseFunction(f, 2, Holding);
            if (connected)
                f.connectLink();
            f.setStation(station);
            f.control<QCheckBox>(QStringLiteral("Chk15"))->setChecked(multiple);
            f.control<QCheckBox>(QStringLiteral("Chk16"))->setChecked(multiple);
            // Again a value no window presets: together with the empty marks below it shows that a
            // refused edit leaves nothing half prepared.
            f.state.resumeStepPreset = 9;

            f.doubleClick(cell);

            // The list must hold exactly one text, so a second message for the same refusal fails
            // the test as well.
            QCOMPARE(f.platform.recordedMessages.texts, QStringList{message});
            QCOMPARE(f.state.resumeStepPreset, 9);
            QCOMPARE(f.state.multiWriteOpenedBy, (std::array<Bool16, 4>{}));
            for (const char* dialog : {"Formdoxg", "formxiugaidg", "Form1516"})
                QVERIFY(!visibleWindow(dialog));
            QVERIFY(f.screen->isEnabled());
        }
    }

    // A typed 0 is a valid station, unlike an empty box. No coils were read, so the lamp is dark
    // and OFF is written. The first 17 characters are six bytes of hex text, which leaves the CRC
    // out.
    void typedStationZeroIsWritten()
    {
        Screen f(Screen::Rtu);
        f.connectLink();
        f.setStation(QStringLiteral("0"));
        f.doubleClick(QStringLiteral("lbDO1(0)"));
        clickIn("Formdoxg", "cmdxg");
        QCOMPARE(hexOfFrame(f.state.requestFrame).left(17), QStringLiteral("00 05 00 00 00 00"));
    }

    void startAndLengthBoxesTakeNoPaste_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("start box") << QStringLiteral("Textqs2");
        QTest::newRow("window 1's length box") << QStringLiteral("Textcd1");
    }

    // Typed keys are filtered one by one, and pasted text would arrive past that filter. Both
    // paste shortcuts, the context menu and dropping therefore have to be shut off, while typing
    // still works: of "x2" only the 2 joins the 4.
    void startAndLengthBoxesTakeNoPaste()
    {
        QFETCH(QString, box);
        Screen f(Screen::Rtu);
        activateWindows(f, 2);
        auto* edit = f.control<QLineEdit>(box);
        edit->setText(QStringLiteral("4"));
        edit->end(false);
        QGuiApplication::clipboard()->setText(QStringLiteral("1E999"));

        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(edit->text(), QStringLiteral("4"));
        QCOMPARE(edit->contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(!edit->acceptDrops());
        QTest::keyClicks(edit, QStringLiteral("x2"));
        QCOMPARE(edit->text(), QStringLiteral("42"));
    }

    // Follows one multiple write from the range dialog to the row dialog and on to the staged
    // frame. The block is cut to ten coils, of which the first is preset from its lit lamp and the
    // tenth is switched on by hand.
    void multipleCoilWriteThroughBothDialogs()
    {
        Screen f(Screen::Tcp);
        f.connectLink();
        readCoils(f, true);
        f.control<QCheckBox>(QStringLiteral("Chk15"))->setChecked(true);
        f.doubleClick(QStringLiteral("lbDO1(0)"));
        controlIn<QLineEdit>("Form1516", QStringLiteral("Text3"))->setText(QStringLiteral("10"));

        clickIn("Form1516", "CmdOK");
        // The range dialog may take a few turns of the event loop to go, so the test waits for it
        // before it looks at its successor. The screen stays disabled across the hand-over.
        QTRY_VERIFY(!visibleWindow("Form1516"));
        QVERIFY(visibleWindow("Form15"));
        QVERIFY(!f.screen->isEnabled());
        clickIn("Form15", "Opton(9)");
        clickIn("Form15", "Command1");

        // Coils 1 and 10 are bits 0 and 9, which gives the data bytes 01 02. The header's length
        // of 9 counts the unit, the function, two bytes each of address and count, the byte count
        // and the two data bytes.
        QCOMPARE(hexOfFrame(f.state.requestFrame), QStringLiteral("00 00 00 00 00 09 01 0F 00 00 00 0A 02 01 02"));
        QVERIFY(f.screen->isEnabled());
        QCOMPARE(f.state.multiWriteOpenedBy, (std::array<Bool16, 4>{}));
    }
};

// The class with Q_OBJECT lives in this source file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(ModbusScreenEditorsTest)
#include "tst_modbus_screen_editors.moc"
