#include "FakeScreenView.h"

#include "modbus_screen/dialogs/BlockRangeDialog.h"
#include "modbus_screen/dialogs/MultipleCoilDialog.h"
#include "modbus_screen/dialogs/MultipleRegisterDialog.h"
#include "modbus_screen/dialogs/MultipleWrite.h"
#include "modbus_screen/dialogs/SingleCoilDialog.h"
#include "tests/dialogs/DialogHarness.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWindow>

namespace {

// Expected wherever a number does not fit its field: a coil address of 65536 and a register value
// of 65536.
const QString Overflow = QStringLiteral("错误代码: 6;描述:溢出");

// The open window of this name.
QWidget* openWindow(const char* name)
{
    // The visibility test matters because a closed dialog can linger as a hidden window until its
    // deferred deletion has run.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name) && window->isVisible())
            return window;
    }
    return nullptr;
}

}  // namespace

// The generic screen's write dialogs as its editors open them, over a stand-in
// screen registered as "modbus".
class ModbusWriteDialogsTest : public QObject {
    Q_OBJECT

private:
    // The harness has to stay declared before the view: members are built in the order of their
    // declaration, and the view is built on the harness's screen.
    struct Setup {
        explicit Setup(bool rtu = true) : harness(rtu, QStringLiteral("modbus")), view(harness.screen) {}
        DialogHarness harness;
        FakeScreenView view;
        SharedState& state() { return harness.state; }
    };

    // The coil editor's part: resume step, address, caption, preselection.
    static SingleCoilDialog* openCoil(Setup& setup, std::int32_t address, bool lit)
    {
        // The state is filled before the dialog opens. The address counts from 0 and the caption
        // from 1, so address 4 is announced as coil 5.
        setup.harness.presetWrite(address, 0, 1);
        auto* dialog = SingleCoilDialog::open(setup.state(), setup.harness.messages, setup.view);
        dialog->setWindowTitle(QStringLiteral("修改第%1路DO").arg(address + 1));
        dialog->preselect(lit);
        return setup.harness.opened(dialog);
    }

    // The editor's part of a multiple write from `window`.
    static BlockRangeDialog* openRange(Setup& setup, int window, BlockRangeDialog::Kind kind)
    {
        // Windows count from 1 here, steps and array indexes from 0. Window 3 therefore resumes at
        // step 2 and takes its start, length and mark from index 2.
        setup.state().resumeStepPreset = std::uint8_t(window - 1);
        setup.state().pendingStation = 1;
        auto* dialog = BlockRangeDialog::open(setup.state(), setup.harness.messages, setup.view, kind);
        dialog->setBoxes(QStringLiteral("1"), setup.view.starts[window - 1], setup.view.lengths[window - 1]);
        // multiWriteWindow reads this mark back as the number of the window that owns the write.
        // It has to be gone once the write ends without a hand-over.
        setup.state().multiWriteOpenedBy[window - 1] = True16;
        return setup.harness.opened(dialog);
    }

    // What Form1516 leaves for the row dialog of window 1, start 1.
    static void recordBlock(Setup& setup, std::int32_t first, int count, int window = 1)
    {
        // The block's first number counts from 1, as the operator sees it; the row dialogs take
        // one off for the request, so a block from 1 is sent with address 0.
        setup.state().resumeStepPreset = std::uint8_t(window - 1);
        setup.state().multiWriteOpenedBy[window - 1] = True16;
        setup.state().pendingAddress = first;
        setup.state().multiWriteCount = std::uint8_t(count);
        // The range dialog would have left the screen disabled. Without this line, the later check
        // that the screen is enabled again would hold without the dialog doing anything.
        setup.harness.screen.setEnabled(false);
    }

    // Serves both row dialogs, which open from the same recorded block. The tests that expect
    // opening to fail call open themselves, because there it returns null and leaves no dialog to
    // hand to the harness.
    template <class Dialog>
    static Dialog* openRows(Setup& setup, std::int32_t first, int count)
    {
        recordBlock(setup, first, count);
        return setup.harness.opened(Dialog::open(setup.state(), setup.harness.messages, setup.view));
    }

    // Both halves are needed: a mark left behind would still name a window as owner of the write,
    // and a screen left disabled would lock the operator out.
    static bool multipleWriteEnded(Setup& setup)
    {
        return multiWriteWindow(setup.state()) == std::nullopt && setup.harness.screen.isEnabled();
    }

    // All 60 rows must exist whatever the count, with at most eight of them in view. Positions are
    // given in fifteenths of a pixel and cut to whole pixels: top 100 and pitch 400 put the first
    // rows at 6, 33 and 60. A failed check leaves this helper but not the test that called it.
    static void rowsInView(QDialog* dialog, const char* array, int count, int firstInView, int topOfFirst, int pitch)
    {
        for (int i = 0; i < 60; ++i) {
            auto* row = dialog->findChild<QWidget*>(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i));
            QVERIFY(row);
            // With 20 rows and row 3 on top, rows 3 to 10 are in view; with a count of 1, just the
            // top row is.
            const bool inView = i >= firstInView && i < firstInView + std::min(count, 8);
            QCOMPARE(row->isVisibleTo(dialog), inView);
            if (inView)
                QCOMPARE(row->y(), (topOfFirst + pitch * (i - firstInView)) / 15);
        }
    }

private slots:
    // The first two pairs of rows commit the preselection as it stands. The other two choose the
    // opposite option, which shows that the operator's choice wins over the lamp.
    void singleCoil_data()
    {
        QTest::addColumn<bool>("rtu");
        QTest::addColumn<bool>("lit");
        QTest::addColumn<QString>("chosen");  // empty: the preselection
        QTest::addColumn<QString>("frame");

        addRtuAndTcpRows("green lamp: ON", "01 05 00 00 FF 00 8C 3A", "00 00 00 00 00 06 01 05 00 00 FF 00", true,
                         QString());
        addRtuAndTcpRows("black lamp: OFF", "01 05 00 00 00 00 CD CA", "00 00 00 00 00 06 01 05 00 00 00 00", false,
                         QString());
        addRtuAndTcpRows("OFF chosen over a green lamp", "01 05 00 00 00 00 CD CA",
                         "00 00 00 00 00 06 01 05 00 00 00 00", true, QStringLiteral("OptOFF"));
        addRtuAndTcpRows("ON chosen over a black lamp", "01 05 00 00 FF 00 8C 3A",
                         "00 00 00 00 00 06 01 05 00 00 FF 00", false, QStringLiteral("OptON"));
    }

    void singleCoil()
    {
        QFETCH(bool, rtu);
        QFETCH(bool, lit);
        QFETCH(QString, chosen);
        QFETCH(QString, frame);
        Setup setup(rtu);
        QDialog* dialog = openCoil(setup, 0, lit);

        QCOMPARE(dialog->windowTitle(), QStringLiteral("修改第1路DO"));
        QCOMPARE(setup.harness.control(QString::fromLatin1(lit ? "OptON" : "OptOFF"))->isChecked(), true);
        if (!chosen.isEmpty())
            setup.harness.click(chosen);
        // From here the dialog stages the frame, sets the step to resume at, enables the screen
        // and closes. Its deletion is waited for, as it may come only with a later turn of the
        // event loop.
        setup.harness.click(QStringLiteral("cmdxg"));

        QCOMPARE(setup.harness.stagedFrame(), frame);
        QCOMPARE(setup.state().stagedResumeStep, 0);
        QVERIFY(setup.harness.screen.isEnabled());
        QTRY_VERIFY(setup.harness.dialogDeleted());
    }

    // Equal minimum and maximum sizes make the window a fixed one.
    void singleCoilWindow()
    {
        Setup setup;
        QDialog* dialog = openCoil(setup, 4, false);

        QCOMPARE(dialog->objectName(), QStringLiteral("Formdoxg"));
        QCOMPARE(dialog->minimumSize(), QSize(204, 115));
        QCOMPARE(dialog->maximumSize(), QSize(204, 115));
        QCOMPARE(setup.harness.control(QStringLiteral("OptON"))->text(), QStringLiteral("ON"));
        QCOMPARE(setup.harness.control(QStringLiteral("xmdqx"))->text(), QStringLiteral("取消"));
    }

    // Return is sent to whichever widget has the focus when the dialog opens, so the operator can
    // confirm the preselected state without touching the mouse.
    void singleCoilEnterCommits()
    {
        Setup setup;
        openCoil(setup, 0, true);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(setup.harness.stagedFrame(), QStringLiteral("01 05 00 00 FF 00 8C 3A"));
    }

    // Over TCP the station box is not used: it holds 17 and the unit byte is still 01. Address
    // 0x1234 shows the byte order, high byte first.
    void singleCoilUnitIsOneOverTcp()
    {
        Setup setup(false);
        setup.view.station = QStringLiteral("17");
        openCoil(setup, 0x1234, true);
        setup.harness.click(QStringLiteral("cmdxg"));
        QCOMPARE(setup.harness.stagedFrame(), QStringLiteral("00 00 00 00 00 06 01 05 12 34 FF 00"));
    }

    // Over a serial line the station box supplies the first byte. The comparison stops before the
    // CRC, which depends on that byte too.
    void singleCoilStationComesFromTheStationBox()
    {
        Setup setup;
        setup.view.station = QStringLiteral("7");
        openCoil(setup, 0, false);
        setup.harness.click(QStringLiteral("cmdxg"));
        QVERIFY(setup.harness.stagedFrame().startsWith(QStringLiteral("07 05 00 00 00 00")));
    }

    void singleCoilClosedWithoutWriting_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("取消") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("another window activated") << 2;
    }

    // However the dialog is dismissed, no frame may be staged, the poll step must stay as it was,
    // and the screen has to come back.
    void singleCoilClosedWithoutWriting()
    {
        QFETCH(int, way);
        Setup setup;
        // A step other than the initial one, so that a dialog resetting the poll cycle would be
        // noticed.
        setup.state().pollStep = 3;
        QDialog* dialog = openCoil(setup, 0, true);
        QWidget otherWindow;
        if (way == 0) {
            setup.harness.click(QStringLiteral("xmdqx"));
        } else if (way == 1) {
            // Closing through the QWindow takes the path of the title bar's close box and uses
            // none of the dialog's own buttons.
            dialog->windowHandle()->close();
        } else {
            // Unlike the range and row dialogs, this one gives up as soon as another window of the
            // program becomes active.
            otherWindow.show();
            otherWindow.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
        }
        QCOMPARE(setup.state().pollStep, 3);
        QVERIFY(setup.state().requestFrame.empty());
        QVERIFY(setup.harness.screen.isEnabled());
        QTRY_VERIFY(setup.harness.dialogDeleted());
    }

    // 65536 is one more than the request's two address bytes can hold. The write is dropped with a
    // message, but the dialog still closes and the screen is enabled, so the operator is not left
    // stuck.
    void singleCoilAddressBeyondSixteenBits()
    {
        Setup setup;
        openCoil(setup, 65536, true);
        setup.harness.click(QStringLiteral("cmdxg"));

        QCOMPARE(setup.harness.messages.shown, QStringList{Overflow});
        QCOMPARE(setup.state().pollStep, 0);
        QVERIFY(setup.harness.screen.isEnabled());
        QTRY_VERIFY(setup.harness.dialogDeleted());
    }

    // The first number has to lie within the window and the block has to end within it too. For
    // 100 to 109, five from 105 end at 109 and pass; six would end at 110 and are refused for
    // their count.
    void rangeChecks_data()
    {
        QTest::addColumn<QString>("windowStart");
        QTest::addColumn<QString>("windowLength");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");  // empty: handed over

        const QString address = QStringLiteral("寄存器地址输入错误，请重新输入");
        const QString count = QStringLiteral("寄存器个数输入错误，请重新输入");
        const auto row = [](const char* name, const char* s, const char* l, const char* a, const char* c,
                            const QString& message) {
            QTest::newRow(name) << QString::fromLatin1(s) << QString::fromLatin1(l) << QString::fromLatin1(a)
                                << QString::fromLatin1(c) << message;
        };
        row("1..60: 60 from 1", "1", "60", "1", "60", {});
        row("1..60: 1 from 60", "1", "60", "60", "1", {});
        row("1..60: 2 from 60", "1", "60", "60", "2", count);
        row("1..60: from 61", "1", "60", "61", "1", address);
        row("100..109: from 99", "100", "10", "99", "1", address);
        row("100..109: from 110", "100", "10", "110", "1", address);
        row("100..109: 5 from 105", "100", "10", "105", "5", {});
        row("100..109: 6 from 105", "100", "10", "105", "6", count);
        row("empty start", "1", "60", "", "1", address);
        // When both boxes are wrong the address is reported and the count is not, so the operator
        // gets a single message.
        row("start and count wrong", "1", "60", "", "0", address);
    }

    void rangeChecks()
    {
        QFETCH(QString, windowStart);
        QFETCH(QString, windowLength);
        QFETCH(QString, first);
        QFETCH(QString, count);
        QFETCH(QString, message);
        Setup setup;
        setup.view.starts[0] = windowStart;
        setup.view.lengths[0] = windowLength;
        QDialog* dialog = openRange(setup, 1, BlockRangeDialog::Kind::Registers);
        setup.harness.control<QLineEdit>(QStringLiteral("Text2"))->setText(first);
        setup.harness.control<QLineEdit>(QStringLiteral("Text3"))->setText(count);

        setup.harness.click(QStringLiteral("CmdOK"));

        // An accepted block leads straight on to the row dialog. The typed number is kept as it
        // is, counting from 1, and is not yet the address sent.
        if (message.isEmpty()) {
            QVERIFY(setup.harness.messages.shown.isEmpty());
            QVERIFY(openWindow("Form16"));
            QCOMPARE(setup.state().pendingAddress, first.toInt());
            QCOMPARE(int(setup.state().multiWriteCount), count.toInt());
            QTRY_VERIFY(setup.harness.dialogDeleted());
            // The row dialog now holds the multiple write.
            QVERIFY(!setup.harness.screen.isEnabled());
            QCOMPARE(multiWriteWindow(setup.state()), std::optional<int>(1));
            // This dialog was opened by the range dialog and not handed to the harness, so the
            // test deletes it itself before the setup it works on goes away.
            delete openWindow("Form16");
        } else {
            QCOMPARE(setup.harness.messages.shown, QStringList{message});
            // A refused block keeps the dialog open with the typed text still in the box, ready to
            // be corrected, and the screen stays disabled meanwhile.
            QVERIFY(dialog->isVisible());
            QCOMPARE(setup.harness.control<QLineEdit>(QStringLiteral("Text2"))->text(), first);
            QVERIFY(!setup.harness.screen.isEnabled());
        }
    }

    // Window 3 covers 200 to 204 and the others 1 to 60. Three from 202 end exactly at 204, so the
    // block passes against window 3's limits and would be refused against any other's.
    void rangeUsesTheMarkedWindow()
    {
        Setup setup;
        setup.view.starts = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("200"), QStringLiteral("1")};
        setup.view.lengths = {QStringLiteral("60"), QStringLiteral("60"), QStringLiteral("5"), QStringLiteral("60")};
        openRange(setup, 3, BlockRangeDialog::Kind::Coils);
        setup.harness.control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("202"));
        setup.harness.control<QLineEdit>(QStringLiteral("Text3"))->setText(QStringLiteral("3"));

        setup.harness.click(QStringLiteral("CmdOK"));

        QVERIFY(setup.harness.messages.shown.isEmpty());
        QVERIFY(openWindow("Form15"));
        delete openWindow("Form15");
    }

    void rangeWindow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("coils") << int(BlockRangeDialog::Kind::Coils) << QStringLiteral("15:写多个继电器");
        QTest::newRow("registers") << int(BlockRangeDialog::Kind::Registers) << QStringLiteral("16:写多个寄存器");
    }

    // The first number and the count start out as the whole of window 2. The station is shown but
    // cannot be changed here.
    void rangeWindow()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        Setup setup;
        setup.view.starts[1] = QStringLiteral("10");
        setup.view.lengths[1] = QStringLiteral("20");
        QDialog* dialog = openRange(setup, 2, BlockRangeDialog::Kind(kind));

        QCOMPARE(dialog->objectName(), QStringLiteral("Form1516"));
        QCOMPARE(dialog->windowTitle(), caption);
        QCOMPARE(dialog->minimumSize(), QSize(245, 190));
        QCOMPARE(setup.harness.control<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("1"));
        QVERIFY(setup.harness.control<QLineEdit>(QStringLiteral("Text1"))->isReadOnly());
        QCOMPARE(setup.harness.control<QLineEdit>(QStringLiteral("Text2"))->text(), QStringLiteral("10"));
        QCOMPARE(setup.harness.control<QLineEdit>(QStringLiteral("Text3"))->text(), QStringLiteral("20"));
    }

    void rangeBoxesTakeDigitsOnly()
    {
        Setup setup;
        openRange(setup, 1, BlockRangeDialog::Kind::Coils);
        auto* start = setup.harness.control<QLineEdit>(QStringLiteral("Text2"));
        start->clear();
        // The letter, the sign, the point and the space are dropped, which leaves 1234567, and the
        // box stops at five digits.
        setup.harness.type(QStringLiteral("Text2"), QStringLiteral("1a-2.3 4567"));
        QCOMPARE(start->text(), QStringLiteral("12345"));

        // Pasting would pass the filter by.
        QGuiApplication::clipboard()->setText(QStringLiteral("9x"));
        start->clear();
        QTest::keyClick(start, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(start->text(), QString());

        // Enter commits nothing.
        start->setText(QStringLiteral("1"));
        QTest::keyClick(start, Qt::Key_Return);
        QVERIFY(setup.harness.dialogOpen());
        QVERIFY(!openWindow("Form15"));
        QVERIFY(setup.harness.messages.shown.isEmpty());
    }

    // The count is corrected while it is typed: 7 stands, but a 5 after it would make 75, which is
    // pulled down to 60. Deleting the last digit gives 1, so the box does not stay empty.
    void rangeCountCorrection()
    {
        Setup setup;
        openRange(setup, 1, BlockRangeDialog::Kind::Coils);
        auto* count = setup.harness.control<QLineEdit>(QStringLiteral("Text3"));
        count->setFocus();
        count->selectAll();
        QTest::keyClick(count, Qt::Key_7);
        QCOMPARE(count->text(), QStringLiteral("7"));
        QTest::keyClick(count, Qt::Key_5);
        QCOMPARE(count->text(), QStringLiteral("60"));

        count->setText(QStringLiteral("5"));
        count->end(false);
        QTest::keyClick(count, Qt::Key_Backspace);
        QCOMPARE(count->text(), QStringLiteral("1"));
    }

    void rangeClosedWithoutHandOver_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("取消") << false;
        QTest::newRow("close box") << true;
    }

    // Window 2 was marked when the dialog opened. Giving up here has to take the mark away and
    // enable the screen, as no row dialog follows that could do it.
    void rangeClosedWithoutHandOver()
    {
        QFETCH(bool, closeBox);
        Setup setup;
        QDialog* dialog = openRange(setup, 2, BlockRangeDialog::Kind::Coils);
        if (closeBox)
            dialog->windowHandle()->close();
        else
            setup.harness.click(QStringLiteral("Cmdqx"));

        QVERIFY(multipleWriteEnded(setup));
        QCOMPARE(setup.state().pollStep, 0);
        QTRY_VERIFY(setup.harness.dialogDeleted());
    }

    // The opposite of the single coil dialog: losing activation must not end a multiple write that
    // is being set up.
    void rangeStaysOpenWhenAnotherWindowIsActivated()
    {
        Setup setup;
        openRange(setup, 1, BlockRangeDialog::Kind::Coils);
        QWidget otherWindow;
        otherWindow.show();
        otherWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
        QVERIFY(setup.harness.dialogOpen());
    }

    // Eight rows fit without scrolling. Beyond that the bar runs to count - 8, which brings the
    // last row to the bottom: 1 for 9 rows, 52 for 60.
    void coilRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<int>("scrollMaximum");

        QTest::newRow("1") << 1 << false << 0;
        QTest::newRow("8") << 8 << false << 0;
        QTest::newRow("9") << 9 << true << 1;
        QTest::newRow("60") << 60 << true << 52;
    }

    void coilRows()
    {
        QFETCH(int, count);
        QFETCH(bool, scrolls);
        QFETCH(int, scrollMaximum);
        Setup setup;
        QDialog* dialog = openRows<MultipleCoilDialog>(setup, 1, count);

        auto* scrollBar = setup.harness.control<QScrollBar>(QStringLiteral("VScroll1"));
        QCOMPARE(scrollBar->isEnabled(), scrolls);
        // The bar's limits are checked just where it is enabled; with eight rows or fewer they
        // make no difference.
        if (scrolls) {
            QCOMPARE(scrollBar->minimum(), 0);
            QCOMPARE(scrollBar->maximum(), scrollMaximum);
        }
        rowsInView(dialog, "Framejdq", count, 0, 100, 400);
    }

    // The bar's value is the index of the top row, so 3 shows rows 3 to 10, with row 3 in the
    // place where row 0 was.
    void coilRowsScroll()
    {
        Setup setup;
        QDialog* dialog = openRows<MultipleCoilDialog>(setup, 1, 20);
        setup.harness.control<QScrollBar>(QStringLiteral("VScroll1"))->setValue(3);
        rowsInView(dialog, "Framejdq", 20, 3, 100, 400);
    }

    // Bits 0 and 2 make the first data byte 05, and bit 9 is bit 1 of the second, 02. Ten coils
    // need two data bytes.
    void coilRowsPresetAndCommit_data()
    {
        QTest::addColumn<bool>("rtu");
        QTest::addColumn<QString>("frame");
        addRtuAndTcpRows("coils 1, 3 and 10 lit", "01 0F 00 00 00 0A 02 05 02 67 A9",
                         "00 00 00 00 00 09 01 0F 00 00 00 0A 02 05 02");
    }

    void coilRowsPresetAndCommit()
    {
        QFETCH(bool, rtu);
        QFETCH(QString, frame);
        Setup setup(rtu);
        // Cell 10 is lit too but is the eleventh coil, one past the block. If it slipped in, the
        // second data byte would be 06 and not 02.
        for (const int cell : {0, 2, 9, 10})
            setup.view.lamps[0][cell] = true;
        QDialog* dialog = openRows<MultipleCoilDialog>(setup, 1, 10);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("15：写多个继电器"));
        // Rows count from 0 and coils from 1, so row 9 is coil 10, and its number is padded to
        // five digits.
        QCOMPARE(setup.harness.control<QLabel>(QStringLiteral("Labeljdq(9)"))->text(), QStringLiteral("00010"));
        QVERIFY(setup.harness.control(QStringLiteral("Opton(2)"))->isChecked());
        QVERIFY(setup.harness.control(QStringLiteral("Optoff(1)"))->isChecked());

        setup.harness.click(QStringLiteral("Command1"));

        QCOMPARE(setup.harness.stagedFrame(), frame);
        QVERIFY(multipleWriteEnded(setup));
        QTRY_VERIFY(setup.harness.dialogDeleted());
    }

    // The block begins inside the window: 104 in a window starting at 100 is cell 4, so the lamp
    // at cell 5 belongs to row 1. On, off, on packs to binary 101, the data byte 05, and address
    // 103 is 67 hex.
    void coilRowsFollowTheOptionsAndTheBlock()
    {
        Setup setup;
        setup.view.starts[0] = QStringLiteral("100");
        setup.view.lamps[0][5] = true;  // coil 105
        recordBlock(setup, 104, 3);
        setup.view.station = QStringLiteral("7");
        setup.harness.opened(MultipleCoilDialog::open(setup.state(), setup.harness.messages, setup.view));
        QVERIFY(setup.harness.control(QStringLiteral("Opton(1)"))->isChecked());
        setup.harness.click(QStringLiteral("Opton(0)"));
        setup.harness.click(QStringLiteral("Optoff(1)"));
        setup.harness.click(QStringLiteral("Opton(2)"));
        setup.harness.click(QStringLiteral("Command1"));

        // Coils 104 to 106 from address 103: on, off, on.
        QCOMPARE(setup.harness.stagedFrame(), QStringLiteral("07 0F 00 67 00 03 01 05 FA B6"));
        QCOMPARE(setup.state().stagedResumeStep, 0);
    }

    // Two registers make four data bytes, high byte first: 10 is 00 0A, and -1 is sent as its
    // sixteen bits, FF FF.
    void registerRowsPresetAndCommit_data()
    {
        QTest::addColumn<bool>("rtu");
        QTest::addColumn<QString>("frame");
        addRtuAndTcpRows("10 and -1", "01 10 00 00 00 02 04 00 0A FF FF D2 1D",
                         "00 00 00 00 00 0B 01 10 00 00 00 02 04 00 0A FF FF");
    }

    void registerRowsPresetAndCommit()
    {
        QFETCH(bool, rtu);
        QFETCH(QString, frame);
        Setup setup(rtu);
        setup.view.values[0][0] = QStringLiteral("10");
        setup.view.values[0][1] = QStringLiteral("-1");
        QDialog* dialog = openRows<MultipleRegisterDialog>(setup, 1, 2);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("16：写多个寄存器"));
        QCOMPARE(setup.harness.control<QLabel>(QStringLiteral("Labeljcq(1)"))->text(), QStringLiteral("00002"));
        QCOMPARE(setup.harness.control<QLineEdit>(QStringLiteral("Textjcq(1)"))->text(), QStringLiteral("-1"));

        setup.harness.click(QStringLiteral("Command1"));

        QCOMPARE(setup.harness.stagedFrame(), frame);
        QVERIFY(multipleWriteEnded(setup));
        QTRY_VERIFY(setup.harness.dialogDeleted());
    }

    // Row 0 is cell 14 - 10 = 4. The cells' trailing H is dropped both in the boxes and in
    // registerWriteTexts, which goes by row, and the texts are then read as hexadecimal: 8000 is
    // sent as 80 00, from address 13.
    void registerRowsPresetInHex()
    {
        Setup setup;
        setup.view.hex = true;
        setup.view.values[0][4] = QStringLiteral("00FFH");
        setup.view.values[0][5] = QStringLiteral("8000H");
        setup.view.starts[0] = QStringLiteral("10");
        recordBlock(setup, 14, 2);
        setup.harness.opened(MultipleRegisterDialog::open(setup.state(), setup.harness.messages, setup.view));
        QCOMPARE(setup.harness.control<QLineEdit>(QStringLiteral("Textjcq(0)"))->text(), QStringLiteral("00FF"));
        QCOMPARE(setup.state().registerWriteTexts[1], QStringLiteral("8000"));

        setup.harness.click(QStringLiteral("Command1"));
        QVERIFY(setup.harness.stagedFrame().startsWith(QStringLiteral("01 10 00 0D 00 02 04 00 FF 80 00")));
    }

    // Text that is no number, and an empty box, are written as 0. A number too large for sixteen
    // bits ends the write with the overflow message.
    void registerRowsTypedTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("data");  // empty: the overflow message

        QTest::newRow("-32768") << QStringLiteral("-32768") << QStringLiteral("80 00");
        QTest::newRow("abc") << QStringLiteral("abc") << QStringLiteral("00 00");
        QTest::newRow("empty") << QString() << QStringLiteral("00 00");
        QTest::newRow("65536") << QStringLiteral("65536") << QString();
    }

    void registerRowsTypedTexts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, data);
        Setup setup;
        setup.state().pollStep = 2;
        // Every cell holds 5, so the rows on either side of the edited one must be sent as 00 05;
        // a value that landed in the wrong row would show.
        for (auto& value : setup.view.values[0])
            value = QStringLiteral("5");
        openRows<MultipleRegisterDialog>(setup, 1, 3);
        auto* box = setup.harness.control<QLineEdit>(QStringLiteral("Textjcq(1)"));
        box->selectAll();
        box->setFocus();
        // Typing an empty text would press no key and leave the preset 5 in place, so the
        // selection is deleted instead.
        if (typed.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            setup.harness.type(QStringLiteral("Textjcq(1)"), typed);

        setup.harness.click(QStringLiteral("Command1"));

        if (data.isEmpty()) {
            // The overflow stages nothing and the poll step keeps its earlier value. The dialog
            // closes all the same and the multiple write is over.
            QCOMPARE(setup.harness.messages.shown, QStringList{Overflow});
            QCOMPARE(setup.state().pollStep, 2);
        } else {
            // A byte takes three characters of the text with its space. Seven bytes come before
            // the data (station, function, address, count and byte count), so the data starts at
            // character 21, and its six bytes are 17 characters long.
            QCOMPARE(setup.harness.stagedFrame().mid(21, 17), QStringLiteral("00 05 ") + data + QStringLiteral(" 00 05"));
        }
        QVERIFY(multipleWriteEnded(setup));
        QTRY_VERIFY(setup.harness.dialogDeleted());
    }

    // Return in a row must not reach a default button: with several values to fill in, a stray key
    // would send a half-finished block.
    void enterInARowWritesNothing()
    {
        Setup setup;
        openRows<MultipleRegisterDialog>(setup, 1, 3);
        auto* box = setup.harness.control<QLineEdit>(QStringLiteral("Textjcq(0)"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(setup.harness.dialogOpen());
        QVERIFY(setup.state().requestFrame.empty());
    }

    // Boxes and labels are placed apart, the boxes from 240 and the labels from 280, but share the
    // pitch of 320, so both must scroll by whole rows. At 52, rows 52 to 59 fill the view.
    void registerRowsScroll()
    {
        Setup setup;
        QDialog* dialog = openRows<MultipleRegisterDialog>(setup, 1, 60);
        QCOMPARE(setup.harness.control<QScrollBar>(QStringLiteral("VScroll1"))->maximum(), 52);
        rowsInView(dialog, "Textjcq", 60, 0, 240, 320);
        setup.harness.control<QScrollBar>(QStringLiteral("VScroll1"))->setValue(52);
        rowsInView(dialog, "Labeljcq", 60, 52, 280, 320);
    }

    void rowsClosedWithoutWriting_data()
    {
        QTest::addColumn<bool>("registers");
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Form15 取消") << false << false;
        QTest::newRow("Form15 close box") << false << true;
        QTest::newRow("Form16 取消") << true << false;
        QTest::newRow("Form16 close box") << true << true;
    }

    // Covers both row dialogs with the cancel button and the close box. Nothing may be staged, the
    // poll step stays at 4, and the window's mark and the disabled screen are both undone.
    void rowsClosedWithoutWriting()
    {
        QFETCH(bool, registers);
        QFETCH(bool, closeBox);
        Setup setup;
        setup.state().pollStep = 4;
        // The two branches give pointers to different dialog classes, so one is cast to QDialog to
        // give the expression a common type.
        QDialog* dialog = registers ? static_cast<QDialog*>(openRows<MultipleRegisterDialog>(setup, 1, 4))
                                    : openRows<MultipleCoilDialog>(setup, 1, 4);
        // They stay open while the operator turns elsewhere.
        QWidget otherWindow;
        otherWindow.show();
        otherWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
        QVERIFY(dialog->isVisible());

        if (closeBox)
            dialog->windowHandle()->close();
        else
            setup.harness.click(QStringLiteral("Command2"));

        QCOMPARE(setup.state().pollStep, 4);
        QVERIFY(setup.state().requestFrame.empty());
        QVERIFY(multipleWriteEnded(setup));
        QTRY_VERIFY(setup.harness.dialogDeleted());
    }

    // Under some window managers a click on the greyed screen activates it.
    void disabledScreenTakingActivationGivesItBack_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::newRow("Formdoxg") << 0;
        QTest::newRow("Form1516") << 1;
        QTest::newRow("Form15") << 2;
        QTest::newRow("Form16") << 3;
    }

    // The screen stays disabled while a dialog is open, so it must not keep the activation. That
    // includes the single coil dialog, which closes for any other window but has to survive this
    // one.
    void disabledScreenTakingActivationGivesItBack()
    {
        QFETCH(int, dialog);
        Setup setup;
        // A guarded pointer, because a dialog that closed by mistake would be deleted. The pointer
        // then turns null and the check below fails without touching freed memory.
        QPointer<QDialog> opened;
        if (dialog == 0)
            opened = openCoil(setup, 0, true);
        else if (dialog == 1)
            opened = openRange(setup, 1, BlockRangeDialog::Kind::Coils);
        else if (dialog == 2)
            opened = openRows<MultipleCoilDialog>(setup, 1, 3);
        else
            opened = openRows<MultipleRegisterDialog>(setup, 1, 3);

        // The spy has to listen before the screen is activated. Its first entry must be the
        // screen, or the dialog could pass simply by not having lost the activation at all.
        QSignalSpy focusChanges(qApp, &QGuiApplication::focusWindowChanged);
        setup.harness.screen.activateWindow();
        QTRY_VERIFY(!focusChanges.isEmpty());
        QCOMPARE(focusChanges.front().front().value<QWindow*>(), setup.harness.screen.windowHandle());
        QTRY_VERIFY(opened && opened->isActiveWindow());
        QVERIFY(!setup.harness.screen.isEnabled());
        QVERIFY(setup.state().requestFrame.empty());
    }

    // A window has 60 cells, indexed 0 to 59. Two rows from 60 would need cells 59 and 60, three
    // from 59 would need 58 to 60, and 61 rows are too many from anywhere.
    void rowsOpeningFailure_data()
    {
        QTest::addColumn<bool>("registers");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");

        QTest::newRow("Form15, 61 rows") << false << 1 << 61;
        QTest::newRow("Form15, past the 60th cell") << false << 60 << 2;
        QTest::newRow("Form16, 61 rows") << true << 1 << 61;
        QTest::newRow("Form16, past the 60th cell") << true << 59 << 3;
    }

    void rowsOpeningFailure()
    {
        QFETCH(bool, registers);
        QFETCH(int, first);
        QFETCH(int, count);
        Setup setup;
        setup.state().pollStep = 1;
        recordBlock(setup, first, count);

        QDialog* dialog = registers ? static_cast<QDialog*>(MultipleRegisterDialog::open(
                                          setup.state(), setup.harness.messages, setup.view))
                                    : MultipleCoilDialog::open(setup.state(), setup.harness.messages, setup.view);

        // Opening fails with a null pointer and one message, and the failed opening itself ends
        // the write: the mark recorded above is cleared, the screen enabled and the poll step left
        // alone.
        QCOMPARE(dialog, nullptr);
        QCOMPARE(setup.harness.messages.shown, QStringList{QStringLiteral("下标越界")});
        QCOMPARE(setup.state().pollStep, 1);
        QVERIFY(multipleWriteEnded(setup));
        QVERIFY(!openWindow(registers ? "Form16" : "Form15"));
    }

    void handOverFailureEndsTheWriteOnce()
    {
        // A window whose start box holds less than the block's first
        // address minus 59 cannot preset the rows.
        Setup setup;
        // A length of 90 lets the range dialog accept 61 and 62, so that the failure comes from
        // the row dialog, which would need cells 60 and 61.
        setup.view.lengths[0] = QStringLiteral("90");
        openRange(setup, 1, BlockRangeDialog::Kind::Coils);
        setup.harness.control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("61"));
        setup.harness.control<QLineEdit>(QStringLiteral("Text3"))->setText(QStringLiteral("2"));

        setup.harness.click(QStringLiteral("CmdOK"));

        // Both dialogs take part in this failure, so the list is compared whole: a second message
        // from the range dialog would show here.
        QCOMPARE(setup.harness.messages.shown, QStringList{QStringLiteral("下标越界")});
        QVERIFY(multipleWriteEnded(setup));
        QTRY_VERIFY(setup.harness.dialogDeleted());
        QVERIFY(!openWindow("Form15"));
    }

    // The screen is created on the heap, apart from the harness's own, so that it can be deleted
    // while the dialog is open. The shared state outlives it and can still be read afterwards.
    void dialogsCloseWithTheirScreen()
    {
        DialogHarness harness(true, QStringLiteral("modbus"));
        auto* screen = new QWidget;
        screen->show();
        FakeScreenView view(*screen);
        // Filled in by hand, since recordBlock needs a Setup and that ties the view to the
        // harness's own screen.
        harness.state.multiWriteOpenedBy[0] = True16;
        harness.state.pendingAddress = 1;
        harness.state.multiWriteCount = 3;
        QPointer<QDialog> dialog = harness.opened(MultipleCoilDialog::open(harness.state, harness.messages, view));

        delete screen;

        // Deleting the screen must take the dialog with it and clear the mark, or the shared state
        // would go on naming a window whose write can no longer finish.
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(multiWriteWindow(harness.state), std::nullopt);
    }
};

// The test class is declared in this source file, so the moc output is included after it.
QTEST_MAIN(ModbusWriteDialogsTest)
#include "tst_modbus_write_dialogs.moc"
