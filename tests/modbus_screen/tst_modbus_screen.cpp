// The generic screen as the operator meets it, on fake links and timers:
// its controls by object name, the windows' layouts, corrections and
// captions, the station box, adding and removing windows, and the handling
// of its serial port and TCP link.

#include "modbus_screen/ModbusScreen.h"

#include "tests/support/ScreenFixture.h"

#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

namespace {

using Screen = BasicScreenFixture<FakePlatform, ModbusScreen>;

// Object name of window 1's length box, which holds how many addresses the window shows. Tests
// write it with setText() and read it back to see a length the screen has replaced, such as 99
// turned into 60.
const QString Window1Lengths = QStringLiteral("Textcd1");

// Chooses entry `index` of window `window`'s function-code list, as a click does.
void chooseFunction(Screen& f, int window, int index)
{
    auto* list = f.control<QComboBox>(QStringLiteral("Cbgnm%1").arg(window));
    list->setCurrentIndex(index);
    // Qt emits activated() for a user's choice and not for setCurrentIndex(), so the signal is
    // sent by hand; without it the list would show the entry and the screen would not act on it.
    // It also goes out when the entry is the current one, as a repeated click does.
    emit list->activated(index);
}

// Cells of an array, `array(0)` to `array(59)`, not hidden.
QList<int> shownCells(const Screen& f, const QString& array)
{
    QList<int> cells;
    for (int cell = 0; cell < 60; ++cell) {
        // isHidden() reads the control's own flag, whatever the state of the box around it. A cell
        // of a window not yet added can therefore count as shown here; boxShown() answers for the
        // box.
        if (!f.control(element(array, cell))->isHidden())
            cells << cell;
    }
    return cells;
}

// `count` bounds the cell index and is not the number of cells returned: firstCells(30, 2) gives
// 0, 2, ... 28, which is fifteen cells. A count of 0 gives an empty list.
QList<int> firstCells(int count, int step = 1)
{
    QList<int> cells;
    for (int cell = 0; cell < count; cell += step)
        cells << cell;
    return cells;
}

// Windows are numbered from 1 and their boxes from 0, so window 1 is looked up as Frame1(0) and
// window 4 as Frame1(3).
bool boxShown(const Screen& f, int window)
{
    return !f.control(element(QStringLiteral("Frame1"), window - 1))->isHidden();
}

// Sends each character as its own key press and release, so whatever the screen corrects after one
// key is the text the next key meets. Backspace, Return and Tab are written as \b, \r and \t,
// which lets a data row mix them with ordinary characters. The keys go to `box` directly, also
// after a Tab.
void typeKeys(QWidget* box, const QString& keys)
{
    for (QChar key : keys) {
        if (key == u'\b')
            QTest::keyClick(box, Qt::Key_Backspace);
        else if (key == u'\r')
            QTest::keyClick(box, Qt::Key_Return);
        else if (key == u'\t')
            QTest::keyClick(box, Qt::Key_Tab);
        else
            QTest::keyClicks(box, QString(key));
    }
}

}  // namespace

// Qt Test runs a slot once for each row of the slot with the same name and the suffix _data. Each
// run builds its own fixture, so neither window contents nor link state pass from one row or test
// to the next.
class ModbusScreenTest : public QObject {
    Q_OBJECT
private slots:
    void openingShowsWindowOneReadingCoils_data();
    void openingShowsWindowOneReadingCoils();
    void backgrounds();
    void layouts_data();
    void layouts();
    void leavingFloatsKeepsTheClampedLength();
    void chk16StaysClearWithFloats();
    void boxCorrections_data();
    void boxCorrections();
    void addressCaptions_data();
    void addressCaptions();
    void stationBox_data();
    void stationBox();
    void addAndRemoveWindows();
    void removedWindowStopsItsTimeout();
    void serialIntervalsByBaudRate_data();
    void serialIntervalsByBaudRate();
    void serialOpenFailureLeavesPanelClosed();
    void closingShowsNotConnectedEverywhere_data();
    void closingShowsNotConnectedEverywhere();
    void tcpTimeoutsCountPerWindow();
    void rtuTimeoutsNeverDisconnect();
    void linkClosesBeforeItsMessage_data();
    void linkClosesBeforeItsMessage();
};

void ModbusScreenTest::openingShowsWindowOneReadingCoils_data()
{
    addBothProtocols();
}

// Reads the state straight after construction, before any click or connection, once for each
// protocol. What differs between serial and TCP is the connection panel, the text of lbyc4 and the
// timer intervals.
void ModbusScreenTest::openingShowsWindowOneReadingCoils()
{
    QFETCH(int, protocol);
    Screen f{Screen::Protocol(protocol)};
    const bool rtu = protocol == Screen::Rtu;

    QCOMPARE(f.screen->objectName(), QStringLiteral("formmodbus"));
    QCOMPARE(f.screen->windowTitle(), QStringLiteral("modbus"));
    QVERIFY(boxShown(f, 1));
    for (int window = 2; window <= 4; ++window)
        QVERIFY(!boxShown(f, window));
    // A coil window shows an address label, a lamp and a coil cell for all 60 addresses, and hides
    // the register values. The hidden value labels still hold the text "0".
    QCOMPARE(shownCells(f, QStringLiteral("LBck1")), firstCells(60));
    QCOMPARE(shownCells(f, QStringLiteral("zsd1")), firstCells(60));
    QCOMPARE(shownCells(f, QStringLiteral("lbDO1")), firstCells(60));
    QVERIFY(shownCells(f, QStringLiteral("xs1")).isEmpty());
    // A caption is one digit for the kind of data followed by the address in five digits: coils
    // have the digit 0, so address 1 reads 000001.
    QCOMPARE(f.text(QStringLiteral("LBck1(0)")), QStringLiteral("000001"));
    QCOMPARE(f.text(QStringLiteral("LBck1(59)")), QStringLiteral("000060"));
    QCOMPARE(f.text(QStringLiteral("xs1(7)")), QStringLiteral("0"));
    // Every window's 240 controls exist from the start, in every window's own spelling.
    for (const char* array : {"LBck4", "xs3", "zsd2", "LbDO2", "LBDo3", "LBDO4"})
        QVERIFY(f.control(element(QString::fromLatin1(array), 59)));
    // The windows that are still hidden already have function code 1, so adding one needs no
    // choice in its list first.
    QCOMPARE(f.state.windowFunctionCodes, (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
    // With one window there is something to add and nothing to remove; addAndRemoveWindows()
    // follows both buttons to the other end.
    QVERIFY(f.control(QStringLiteral("cmdzj"))->isEnabled());
    QVERIFY(!f.control(QStringLiteral("cmdsc"))->isEnabled());
    QVERIFY(f.control<QRadioButton>(QStringLiteral("Opt10"))->isChecked());
    QVERIFY(!f.control<QCheckBox>(QStringLiteral("Chk15"))->isChecked());

    QCOMPARE(f.shown(QStringLiteral("Framechuankou")), rtu);
    QCOMPARE(f.shown(QStringLiteral("Framewangkou")), !rtu);
    QVERIFY(f.shown(QStringLiteral("lbl(0)")));
    QVERIFY(!f.shown(QStringLiteral("lbcs1")));
    // The TCP text ends in a blank, which the exact comparison needs. The serial text also names
    // the CRC, a check that Modbus TCP frames do not carry.
    QCOMPARE(f.text(QStringLiteral("lbyc4")),
             rtu ? QStringLiteral("寄存器地址或CRC校验错误") : QStringLiteral("寄存器地址错误 "));
    // The serial values 300, 280 and 3000 are the ones serialIntervalsByBaudRate() expects for
    // 4800 baud. In both protocols Timerjs is set shorter than Timerfs.
    QCOMPARE(f.timer("Timerfs").interval(), rtu ? 300 : 100);
    QCOMPARE(f.timer("Timerjs").interval(), rtu ? 280 : 90);
    QCOMPARE(f.timer("Timercs4").interval(), rtu ? 3000 : 1000);
    QVERIFY(!f.control(QStringLiteral("kaishi"))->isEnabled());
}

void ModbusScreenTest::backgrounds()
{
    Screen f(Screen::Tcp);
    const QColor windowColor(64, 128, 128);
    const auto filledWith = [&](const char* name) {
        QWidget* control = f.control(QString::fromLatin1(name));
        // A control that does not fill its background yields an invalid colour, which equals no
        // real one. A control with the right palette but no filling therefore fails the
        // comparison.
        return control->autoFillBackground() ? control->palette().color(QPalette::Window) : QColor();
    };
    // The sample takes different kinds of control from different windows, including windows that
    // are not shown yet, so colouring window 1 alone would not pass.
    for (const char* name : {"Frame1(3)", "LBck1(0)", "xs2(59)", "lbcs3", "lbyc4"})
        QCOMPARE(filledWith(name), windowColor);
    // The header box with the boxes and the list is not coloured.
    QCOMPARE(filledWith("Frame4(0)"), QApplication::palette().color(QPalette::Window));
    QVERIFY(!f.control(QStringLiteral("lbDO1(0)"))->autoFillBackground());
}

// Each row names the format button to click, the function list entry, the length put in the box
// and the length expected to remain there. Then come the numbers of address labels, lamps and coil
// cells, the exact value cells, and the width of a value label.
void ModbusScreenTest::layouts_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("lengthAfter");
    QTest::addColumn<int>("addresses");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("lamps");
    QTest::addColumn<int>("coils");
    QTest::addColumn<int>("valueWidth");  // design units

    const QList<int> none;
    QTest::newRow("coils") << "Opt10" << 0 << "60" << "60" << 60 << none << 60 << 60 << 615;
    QTest::newRow("inputs") << "Opt10" << 1 << "60" << "60" << 60 << none << 60 << 0 << 615;
    QTest::newRow("holding") << "Opt10" << 2 << "60" << "60" << 60 << firstCells(60) << 0 << 0 << 615;
    QTest::newRow("input registers, hex, 10") << "Opt16" << 3 << "10" << "10" << 10 << firstCells(10) << 0 << 0
                                              << 615;
    // A length of 0 is replaced by the full 60, as is one above the limit in the next row. A
    // negative length is left in the box and shows no cell at all.
    QTest::newRow("unsigned, 0") << "Opt10u" << 2 << "0" << "60" << 60 << firstCells(60) << 0 << 0 << 615;
    QTest::newRow("coils, 99") << "Opt10" << 0 << "99" << "60" << 60 << none << 60 << 60 << 615;
    QTest::newRow("negative length") << "Opt10" << 2 << "-3" << "-3" << 0 << none << 0 << 0 << 615;
    // A float takes two registers, so its value stands in the first cell of each pair and the
    // label is widened to 2000. The limit falls to 30 addresses, which gives fifteen values in
    // cells 0, 2, ... 28.
    QTest::newRow("floats, 60") << "Opfuds" << 2 << "60" << "30" << 30 << firstCells(30, 2) << 0 << 0 << 2000;
    // With an odd length the last register has no partner and gets no value: 5 addresses give
    // floats in cells 0 and 2, and cell 4 stays empty although its address is shown.
    QTest::newRow("floats, 5") << "Opfuds" << 3 << "5" << "5" << 5 << QList<int>{0, 2} << 0 << 0 << 2000;
    // The same at the upper end: 29 addresses make 14 pairs, so the last value is in cell 26 and
    // cell 28 is hidden.
    QTest::newRow("floats, 29") << "Opfuds" << 2 << "29" << "29" << 29 << firstCells(28, 2) << 0 << 0 << 2000;
    // The float format concerns registers. Coils and inputs keep the limit of 60, their lamps and
    // the narrow width while it is selected.
    QTest::newRow("floats, coils") << "Opfuds" << 0 << "60" << "60" << 60 << none << 60 << 60 << 615;
    QTest::newRow("floats, inputs") << "Opfuds" << 1 << "12" << "12" << 12 << none << 12 << 0 << 615;
}

void ModbusScreenTest::layouts()
{
    QFETCH(QString, format);
    QFETCH(int, entry);
    QFETCH(QString, length);
    QFETCH(QString, lengthAfter);
    QFETCH(int, addresses);
    QFETCH(QList<int>, values);
    QFETCH(int, lamps);
    QFETCH(int, coils);
    QFETCH(int, valueWidth);
    Screen f(Screen::Tcp);
    // Format and length are in place before the function is chosen, so that the layout made by the
    // choice works with both.
    f.click(format);
    f.control<QLineEdit>(Window1Lengths)->setText(length);
    chooseFunction(f, 1, entry);

    QCOMPARE(f.control<QLineEdit>(Window1Lengths)->text(), lengthAfter);
    // List entries count from 0 and the read function codes from 1, so entry 2, the holding
    // registers, is code 3.
    QCOMPARE(f.state.windowFunctionCodes[0], std::uint8_t(entry + 1));
    QCOMPARE(shownCells(f, QStringLiteral("LBck1")), firstCells(addresses));
    QCOMPARE(shownCells(f, QStringLiteral("xs1")), values);
    // Lamps appear for both coils and inputs, the lbDO1 cells for coils alone. A register window
    // has neither.
    QCOMPARE(shownCells(f, QStringLiteral("zsd1")), firstCells(lamps));
    QCOMPARE(shownCells(f, QStringLiteral("lbDO1")), firstCells(coils));
    // The width is checked in the lamp rows too, where the label is hidden, so selecting floats
    // for coils must not widen it.
    QCOMPARE(f.control(QStringLiteral("xs1(0)"))->width(), twips(valueWidth));
}

void ModbusScreenTest::leavingFloatsKeepsTheClampedLength()
{
    Screen f(Screen::Tcp);
    chooseFunction(f, 1, 2);
    // Cell 1 is the second half of a float pair and is hidden under floats. A text put there now
    // shows later whether the two changes of layout rewrote it.
    f.control<QLabel>(QStringLiteral("xs1(1)"))->setText(QStringLiteral("77"));
    f.click(QStringLiteral("Opfuds"));
    // Choosing floats cuts the opening length of 60 to 30 in the box itself, not just in the
    // layout.
    QCOMPARE(f.control<QLineEdit>(Window1Lengths)->text(), QStringLiteral("30"));
    QCOMPARE(shownCells(f, QStringLiteral("xs1")), firstCells(30, 2));

    f.click(QStringLiteral("Opt10"));
    // Going back to integers raises the limit to 60 again but does not restore the old length: 30
    // is a valid length and stays. The cells in between, hidden under floats, return.
    QCOMPARE(f.control<QLineEdit>(Window1Lengths)->text(), QStringLiteral("30"));
    QCOMPARE(shownCells(f, QStringLiteral("xs1")), firstCells(30));
    QCOMPARE(f.control(QStringLiteral("xs1(0)"))->width(), twips(615));
    // A window that has received nothing keeps its texts.
    QCOMPARE(f.text(QStringLiteral("xs1(1)")), QStringLiteral("77"));

    // A coil window keeps its lamps under floats; a register choice lays it out as floats.
    f.click(QStringLiteral("Opfuds"));
    chooseFunction(f, 1, 0);
    // The coil window shows 30 lamps because the length box still says 30, not because floats
    // limit coils.
    QCOMPARE(shownCells(f, QStringLiteral("zsd1")), firstCells(30));
    chooseFunction(f, 1, 3);
    QCOMPARE(shownCells(f, QStringLiteral("xs1")), firstCells(30, 2));
    QVERIFY(shownCells(f, QStringLiteral("zsd1")).isEmpty());
}

void ModbusScreenTest::chk16StaysClearWithFloats()
{
    Screen f(Screen::Tcp);
    auto* chk16 = f.control<QCheckBox>(QStringLiteral("Chk16"));
    // Checked once without floats first, so that the refusals below are known to come from the
    // float format and not from a box that cannot be checked.
    f.click(QStringLiteral("Chk16"));
    QVERIFY(chk16->isChecked());
    f.click(QStringLiteral("Opfuds"));
    QVERIFY(!chk16->isChecked());
    // Selecting floats both clears the box and keeps it clear against a later click. Chk15 is not
    // bound by this.
    f.click(QStringLiteral("Chk16"));
    QVERIFY(!chk16->isChecked());
    f.click(QStringLiteral("Chk15"));
    QVERIFY(f.control<QCheckBox>(QStringLiteral("Chk15"))->isChecked());
}

// `before` is set as a whole and `keys` are typed at its end, so "6500" and "1" make 65001.
// `shown` counts the address labels afterwards, which tells whether the layout followed the
// corrected text or the typed one.
void ModbusScreenTest::boxCorrections_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("floats");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("shown");  // address labels of the window

    // A start address of 0, an empty one and one above the range all become 1. The highest start
    // that addressCaptions_data() shows being accepted is 65000.
    QTest::newRow("start 0") << "Textqs1" << 2 << false << "" << "0" << "1" << 60;
    QTest::newRow("start emptied") << "Textqs1" << 2 << false << "5" << "\b" << "1" << 60;
    QTest::newRow("start 65001") << "Textqs1" << 2 << false << "6500" << "1" << "1" << 60;
    QTest::newRow("start letters") << "Textqs1" << 2 << false << "12" << "a-\r" << "12" << 60;
    // For integers an empty length becomes 60, and so does 61. Under floats an emptied box stays
    // empty and the window shows no address, as a later row expects.
    QTest::newRow("length emptied") << "Textcd1" << 2 << false << "6" << "\b" << "60" << 60;
    QTest::newRow("length 61") << "Textcd1" << 2 << false << "6" << "1" << "60" << 60;
    QTest::newRow("length 7") << "Textcd1" << 0 << false << "" << "7" << "7" << 7;
    // Window 1 refuses the letter, while window 2 keeps "6x" in the box and still shows 6
    // addresses. The two boxes are expected to differ, so a common handler for them would break
    // one of these rows.
    QTest::newRow("length letters, window 1") << "Textcd1" << 2 << false << "6" << "x" << "6" << 6;
    QTest::newRow("length letters, window 2") << "Textcd2" << 2 << false << "6" << "x" << "6x" << 6;
    QTest::newRow("float length emptied") << "Textcd1" << 2 << true << "5" << "\b" << "" << 0;
    // The float limit depends on the window's function as well: 45 becomes 30 for registers and
    // stands for coils in the next row.
    QTest::newRow("float length 45") << "Textcd1" << 3 << true << "4" << "5" << "30" << 30;
    QTest::newRow("float length, coils") << "Textcd1" << 0 << true << "4" << "5" << "45" << 45;
}

void ModbusScreenTest::boxCorrections()
{
    QFETCH(QString, box);
    QFETCH(int, entry);
    QFETCH(bool, floats);
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(int, shown);
    Screen f(Screen::Tcp);
    // The last character of the box's name is its window: "Textcd2" gives 2. That window is then
    // added first, because window 1 is the one shown at the start.
    const int window = box.right(1).toInt();
    if (window > 1) {
        f.click(QStringLiteral("cmdzj"));
        QVERIFY(boxShown(f, 2));
    }
    if (floats)
        f.click(QStringLiteral("Opfuds"));
    // The function is chosen before the text is set, since the choice itself can rewrite the
    // length and since the limit applied to the keys depends on it.
    chooseFunction(f, window, entry);
    auto* edit = f.control<QLineEdit>(box);
    edit->setText(before);
    typeKeys(edit, keys);

    QCOMPARE(edit->text(), after);
    QCOMPARE(shownCells(f, QStringLiteral("LBck%1").arg(window)).size(), shown);
}

// The first digit is 0 for coils, 1 for inputs, 3 for input registers and 4 for holding registers.
// The last label is the start plus 59, so 65000 ends at 465059.
void ModbusScreenTest::addressCaptions_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("holding from 1") << 2 << "1" << "400001" << "400060";
    QTest::newRow("holding from 65000") << 2 << "65000" << "465000" << "465059";
    QTest::newRow("inputs from 1") << 1 << "1" << "100001" << "100060";
    QTest::newRow("input registers from 100") << 3 << "100" << "300100" << "300159";
    // Starts outside the range, 0 here and 99999 in the next row, are captioned as if they were 1.
    QTest::newRow("coils from 0") << 0 << "0" << "000001" << "000060";
    QTest::newRow("holding from 99999") << 2 << "99999" << "400001" << "400060";
}

void ModbusScreenTest::addressCaptions()
{
    QFETCH(int, entry);
    QFETCH(QString, start);
    QFETCH(QString, first);
    QFETCH(QString, last);
    Screen f(Screen::Tcp);
    // Two clicks add windows 2 and 3. Window 3 is used so that a caption written to window 1's
    // labels by mistake would be noticed.
    f.click(QStringLiteral("cmdzj"));
    f.click(QStringLiteral("cmdzj"));
    f.control<QLineEdit>(QStringLiteral("Textqs3"))->setText(start);
    chooseFunction(f, 3, entry);
    QCOMPARE(f.text(QStringLiteral("LBck3(0)")), first);
    QCOMPARE(f.text(QStringLiteral("LBck3(59)")), last);

    // A key-up in the start box captions anew with the window's function code.
    auto* edit = f.control<QLineEdit>(QStringLiteral("Textqs3"));
    // Cleared first so that the typed 2 is the whole address. The leading digit must stay that of
    // the chosen function: 400001 becomes 400002 in a holding row.
    edit->setText(QString());
    QTest::keyClicks(edit, QStringLiteral("2"));
    QCOMPARE(f.text(QStringLiteral("LBck3(0)")), first.left(1) + QStringLiteral("00002"));
}

void ModbusScreenTest::stationBox_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");

    // The station box ignores Backspace as well as letters and the minus sign: the 1 is still
    // there after all four keys.
    QTest::newRow("letters, minus, Backspace, Enter") << "1" << "a-\b\r" << "1";
    // A text above 255 is brought to 255 at the next key, and the digit typed is not added. The
    // same happens when the key is a letter, which is refused itself.
    QTest::newRow("300 then a digit") << "300" << "5" << "255";
    // An empty box first becomes 0 and the digit then follows it, which gives "07". A zero already
    // there is kept in the same way, as in "05".
    QTest::newRow("empty then a digit") << "" << "7" << "07";
    QTest::newRow("digits") << "1" << "23" << "123";
    QTest::newRow("0 then a digit") << "0" << "5" << "05";
    QTest::newRow("300 then a letter") << "300" << "a" << "255";
    QTest::newRow("empty then Enter") << "" << "\r" << "0";
    // Tab corrects nothing, so a value out of range can remain in the box.
    // linkClosesBeforeItsMessage() covers what a station of 300 does when a request is due.
    QTest::newRow("300 then Tab") << "300" << "\t" << "300";
}

void ModbusScreenTest::stationBox()
{
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    Screen f(Screen::Rtu);
    auto* station = f.control<QLineEdit>(QStringLiteral("TextID"));
    station->setText(before);
    typeKeys(station, keys);
    QCOMPARE(station->text(), after);
}

void ModbusScreenTest::addAndRemoveWindows()
{
    Screen f(Screen::Tcp);
    // Written while window 3 is still hidden. The last check finds it after the window was added,
    // removed and added again, so neither step may reset the box.
    f.control<QLineEdit>(QStringLiteral("Textqs3"))->setText(QStringLiteral("17"));
    for (int window = 2; window <= 4; ++window) {
        f.click(QStringLiteral("cmdzj"));
        QVERIFY(boxShown(f, window));
        QVERIFY(f.control(QStringLiteral("cmdsc"))->isEnabled());
    }
    QVERIFY(!f.control(QStringLiteral("cmdzj"))->isEnabled());
    // Windows are removed from the highest number down, so those shown are always 1 up to some
    // number without a gap.
    for (int window = 4; window >= 2; --window) {
        QVERIFY(f.control(QStringLiteral("cmdsc"))->isEnabled());
        f.click(QStringLiteral("cmdsc"));
        QVERIFY(!boxShown(f, window));
        QVERIFY(f.control(QStringLiteral("cmdzj"))->isEnabled());
    }
    QVERIFY(!f.control(QStringLiteral("cmdsc"))->isEnabled());
    QVERIFY(boxShown(f, 1));
    f.click(QStringLiteral("cmdzj"));
    f.click(QStringLiteral("cmdzj"));
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("Textqs3"))->text(), QStringLiteral("17"));
}

void ModbusScreenTest::removedWindowStopsItsTimeout()
{
    Screen f(Screen::Tcp);
    f.click(QStringLiteral("cmdzj"));
    f.connectLink();
    // The first tick reads window 1 and the second window 2, which starts the time-out timer of
    // window 2.
    f.sendTick();
    f.sendTick();
    FakeTimer& timeout2 = f.timer("Timercs2");
    QVERIFY(timeout2.isRunning());
    // Five time-outs are one fewer than the six that close a TCP link, so the count is at its
    // highest while the link is still up.
    for (int i = 0; i < 5; ++i)
        timeout2.fire();
    QCOMPARE(f.state.windowTcpTimeoutCounts[1], std::uint8_t(5));
    // A write is waiting when the window goes, so the test can see that removal drops it and sets
    // the poll step back to 0.
    stageWrite(f.state, buildWriteSingleCoil(WireForm::Tcp, 1, 0, true), 1);

    f.click(QStringLiteral("cmdsc"));
    QVERIFY(!timeout2.isRunning());
    QVERIFY(f.control(QStringLiteral("lbcs2"))->isHidden());
    QVERIFY(f.control(QStringLiteral("lbyc2"))->isHidden());
    QCOMPARE(f.state.windowTcpTimeoutCounts[1], std::uint8_t(0));
    QCOMPARE(int(f.state.pollStep), 0);
    // The write is dropped and window 1 is read next.
    f.sendTick();
    // Step 1 is the read of window 1: polling starts over there instead of going on with the
    // window just removed.
    QCOMPARE(int(f.state.stepInFlight), 1);
    QCOMPARE(f.tcp().state(), TcpLink::Connected);
}

// The three numbers are the intervals of Timerfs, of Timerjs and of the four time-out timers. A
// slower line gets longer ones.
void ModbusScreenTest::serialIntervalsByBaudRate_data()
{
    QTest::addColumn<QString>("baud");
    QTest::addColumn<QList<int>>("intervals");
    QTest::newRow("9600") << "9600" << QList<int>{250, 240, 2000};
    QTest::newRow("19200") << "19200" << QList<int>{150, 140, 2000};
    QTest::newRow("38400") << "38400" << QList<int>{120, 100, 1500};
    QTest::newRow("57600") << "57600" << QList<int>{100, 90, 1000};
    QTest::newRow("4800") << "4800" << QList<int>{300, 280, 3000};
    // The baud rate is matched as exact text: with a trailing blank, "9600 " is not recognised and
    // gets the same intervals as 4800.
    QTest::newRow("9600 and a blank") << "9600 " << QList<int>{300, 280, 3000};
}

void ModbusScreenTest::serialIntervalsByBaudRate()
{
    QFETCH(QString, baud);
    QFETCH(QList<int>, intervals);
    Screen f(Screen::Rtu);
    // A port with two digits shows that the whole number after COM is read, not just its last
    // character.
    f.control<QComboBox>(QStringLiteral("CB1"))->setCurrentText(QStringLiteral("COM10"));
    f.control<QComboBox>(QStringLiteral("CB2"))->setCurrentText(baud);
    f.click(QStringLiteral("cmdopencom"));

    QCOMPARE(f.serial().portNumber, 10);
    // The baud text goes into the settings as it stands, blank included, followed by even parity,
    // 8 data bits and 1 stop bit.
    QCOMPARE(f.serial().settings, baud + QStringLiteral(",E,8,1"));
    QCOMPARE(f.text(QStringLiteral("cmdopencom")), QStringLiteral("断开"));
    QCOMPARE(f.text(QStringLiteral("kaishi")), QStringLiteral("停止通讯"));
    QVERIFY(f.lit(QStringLiteral("Shape1")));
    QVERIFY(!f.control(QStringLiteral("CB5"))->isEnabled());
    QVERIFY(!f.shown(QStringLiteral("lbl(0)")));
    QList<int> actual{f.timer("Timerfs").interval(), f.timer("Timerjs").interval()};
    for (int window = 1; window <= 4; ++window)
        QCOMPARE(f.timer(QStringLiteral("Timercs%1").arg(window).toLatin1().constData()).interval(), intervals[2]);
    // The loop has already compared all four time-out timers, so the expected value is appended
    // merely to give both lists three entries.
    actual << intervals[2];
    QCOMPARE(actual, intervals);
    QVERIFY(f.timer("Timerfs").isRunning());
}

void ModbusScreenTest::serialOpenFailureLeavesPanelClosed()
{
    Screen f(Screen::Rtu);
    // The message must show the screen's own text for this failure number and not the description
    // "busy". Link failures 10053 and 10061 show their description unchanged.
    f.serial().openFailure = Failure{FailureNumber::PortInUse, QStringLiteral("busy")};
    f.click(QStringLiteral("cmdopencom"));
    QCOMPARE(f.platform.recordedMessages.texts, QStringList{QStringLiteral("错误代码: 8005;描述:串口被占用")});
    QCOMPARE(f.text(QStringLiteral("cmdopencom")), QStringLiteral("连接"));
    QVERIFY(!f.lit(QStringLiteral("Shape1")));
    // After a failed opening the port list stays usable, so another port can be tried at once.
    QVERIFY(f.control(QStringLiteral("CB1"))->isEnabled());
    QVERIFY(f.shown(QStringLiteral("lbl(0)")));
    QVERIFY(!f.timer("Timerfs").isRunning());
}

void ModbusScreenTest::closingShowsNotConnectedEverywhere_data()
{
    addBothProtocols();
}

void ModbusScreenTest::closingShowsNotConnectedEverywhere()
{
    QFETCH(int, protocol);
    Screen f{Screen::Protocol(protocol)};
    for (int i = 0; i < 3; ++i)
        f.click(QStringLiteral("cmdzj"));
    f.connectLink();
    // Four ticks, one for each window, so that every window has left its not-connected state
    // before the link is closed.
    for (int i = 0; i < 4; ++i)
        f.sendTick();
    // Window 3 gets a time-out sign, so that closing has a sign to clear and the check below does
    // not pass merely because none was shown.
    f.timer("Timercs3").fire();
    QVERIFY(f.shown(QStringLiteral("lbcs3")));
    for (int window = 1; window <= 4; ++window)
        QVERIFY(!f.shown(QStringLiteral("lbl(%1)").arg(window - 1)));

    // The serial panel opens and closes with the same button; the TCP panel has a separate one for
    // closing.
    f.click(protocol == Screen::Rtu ? QStringLiteral("cmdopencom") : QStringLiteral("duankai"));
    for (int window = 1; window <= 4; ++window) {
        QVERIFY(f.shown(QStringLiteral("lbl(%1)").arg(window - 1)));
        QVERIFY(!f.shown(QStringLiteral("lbcs%1").arg(window)));
        QVERIFY(!f.shown(QStringLiteral("lbyc%1").arg(window)));
        QVERIFY(!f.timer(QStringLiteral("Timercs%1").arg(window).toLatin1().constData()).isRunning());
    }
    QVERIFY(!f.timer("Timerfs").isRunning());
    QCOMPARE(f.text(QStringLiteral("kaishi")), QStringLiteral("开始通讯"));
}

void ModbusScreenTest::tcpTimeoutsCountPerWindow()
{
    Screen f(Screen::Tcp);
    f.click(QStringLiteral("cmdzj"));
    f.connectLink();
    f.sendTick();
    f.sendTick();
    // Ten time-outs in all, five for each window, leave the link up. A count shared by the windows
    // would have closed it at the sixth.
    for (int i = 0; i < 5; ++i) {
        f.timer("Timercs1").fire();
        f.timer("Timercs2").fire();
    }
    QCOMPARE(f.tcp().state(), TcpLink::Connected);
    QVERIFY(f.shown(QStringLiteral("lbcs1")));

    // A reply to window 1 starts its count again.
    f.sendTick();
    // The eight data bytes are what 60 coils need: 60 bits fill seven bytes and half of an eighth.
    f.reply(readReply(1, {0, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(f.state.windowTcpTimeoutCounts[0], std::uint8_t(0));
    QVERIFY(!f.shown(QStringLiteral("lbcs1")));
    // Started by hand, as no new request has gone out since the reply. Five more time-outs then
    // keep the link, which would have closed at the first of them had the reply not reset the
    // count.
    f.timer("Timercs1").arm();
    for (int i = 0; i < 5; ++i)
        f.timer("Timercs1").fire();
    QCOMPARE(f.tcp().state(), TcpLink::Connected);

    // The sixth time-out of window 2, which had no reply in between, closes the link for all
    // windows and sets the count back to 0.
    f.timer("Timercs2").fire();
    QCOMPARE(f.tcp().state(), TcpLink::Closed);
    QCOMPARE(f.platform.recordedMessages.texts, QStringList{QStringLiteral("超时太长，连接断开")});
    QCOMPARE(f.state.windowTcpTimeoutCounts[1], std::uint8_t(0));

    // A new link starts with every count at 0.
    f.connectLink();
    QCOMPARE(f.state.windowTcpTimeoutCounts, (std::array<std::uint8_t, 4>{}));
}

void ModbusScreenTest::rtuTimeoutsNeverDisconnect()
{
    Screen f(Screen::Rtu);
    f.connectLink();
    f.sendTick();
    // Ten is well past the six that close a TCP link. On the serial line a time-out shows its sign
    // and leaves the port open without a message.
    for (int i = 0; i < 10; ++i)
        f.timer("Timercs1").fire();
    QVERIFY(f.shown(QStringLiteral("lbcs1")));
    QVERIFY(f.serial().isOpen());
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

// `trigger` selects the branch of the test that provokes the failure. An empty `message` leaves
// the text unchecked, though exactly one message is still required.
void ModbusScreenTest::linkClosesBeforeItsMessage_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("message");

    QTest::newRow("tcp send failure") << int(Screen::Tcp) << "send" << "错误代码: 10053;描述:gone";
    QTest::newRow("rtu write failure") << int(Screen::Rtu) << "send" << "错误代码: 10053;描述:gone";
    QTest::newRow("rtu station 300") << int(Screen::Rtu) << "station" << "";
    QTest::newRow("tcp error event") << int(Screen::Tcp) << "error" << "错误代码: 10061;描述:refused";
    QTest::newRow("sixth time-out") << int(Screen::Tcp) << "timeouts" << "超时太长，连接断开";
    QTest::newRow("link wait") << int(Screen::Tcp) << "wait" << "连接超时，请检查IP设置或者连线";
}

void ModbusScreenTest::linkClosesBeforeItsMessage()
{
    QFETCH(int, protocol);
    QFETCH(QString, trigger);
    QFETCH(QString, message);
    Screen f{Screen::Protocol(protocol)};
    const bool rtu = protocol == Screen::Rtu;
    bool closedFirst = false;
    // The hook looks at the screen at the moment the message is shown; afterwards the order could
    // no longer be told. It matters because a real message box runs an event loop while it waits,
    // and timers still running would go on sending behind it. If no message comes, closedFirst
    // stays false and the test fails.
    f.platform.recordedMessages.onShow = [&](const QString&) {
        closedFirst = !f.timer("Timerfs").isRunning() && !f.timer("Timercs1").isRunning()
                      && (rtu ? !f.serial().isOpen() : f.tcp().state() == TcpLink::Closed)
                      && f.shown(QStringLiteral("lbl(0)"));
    };
    if (trigger == QLatin1String("wait")) {
        f.click(QStringLiteral("lianjie"));
        // The link wait gives up at the sixth tick, so five must pass without a message. The link
        // is left unanswered after the click on lianjie.
        for (int i = 0; i < 5; ++i)
            f.timer("Timerljcs").fire();
        QVERIFY(f.platform.recordedMessages.texts.isEmpty());
        f.timer("Timerljcs").fire();
    } else {
        f.connectLink();
        // One request goes out first, so a time-out is already running when the failure comes and
        // the hook can see it stopped.
        f.sendTick();
        if (trigger == QLatin1String("send")) {
            const Failure gone{10053, QStringLiteral("gone")};
            // Both fake links are made to fail, which lets one branch serve both protocols: the
            // next tick uses the link the screen was built for.
            f.serial().writeFailure = gone;
            f.tcp().sendFailure = gone;
            f.sendTick();
        } else if (trigger == QLatin1String("station")) {
            // Put in the box without typing, so no key corrects it to 255. The next tick then
            // meets a station that does not fit, closes the port and reports it.
            f.setStation(QStringLiteral("300"));
            f.sendTick();
        } else if (trigger == QLatin1String("error")) {
            f.tcp().fail(10061, QStringLiteral("refused"));
        } else {
            for (int i = 0; i < 6; ++i)
                f.timer("Timercs1").fire();
        }
    }
    QCOMPARE(f.platform.recordedMessages.texts.size(), 1);
    if (!message.isEmpty())
        QCOMPARE(f.platform.recordedMessages.texts[0], message);
    QVERIFY(closedFirst);
    // After the failure the button that connects must be usable again. The serial button's caption
    // is checked in the TCP rows too, where it has kept its opening text.
    QVERIFY(f.control(QString::fromLatin1(rtu ? "cmdopencom" : "lianjie"))->isEnabled());
    QCOMPARE(f.text(QStringLiteral("cmdopencom")), QStringLiteral("连接"));
}

QTEST_MAIN(ModbusScreenTest)
#include "tst_modbus_screen.moc"
