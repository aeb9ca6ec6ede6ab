// How the windows stand: every model's screen fits its fixed window, nothing
// moves whatever the labels show, and the layout options a model can ask for
// (wrapping and stacked groups, a second band, notes, caption cells, a group
// under the port box, port captions of its own) appear as described. On no
// window of the program (every model's screen and the generic screen over
// both links, every dialog their editors open, the launcher and the About
// box) does a control cover another, a list hide its arrow or a caption lose
// its end, whatever the window shows, at Qt's own 9-point font and at a
// desktop's 12 points alike.

#include "tests/support/DesktopFont.h"
#include "tests/support/Overlaps.h"
#include "tests/support/ScreenFixture.h"

#include "app/AboutBox.h"
#include "app/Launcher.h"
#include "app/ScreenCatalog.h"
#include "devices/Models.h"
#include "frame/CommonRegisterMap.h"
#include "modbus_screen/ModbusScreen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QScopeGuard>

Q_DECLARE_METATYPE(const ModelDescriptor*)

namespace {

using GenericScreenFixture = BasicScreenFixture<FakePlatform, ModbusScreen>;

void chooseFunction(GenericScreenFixture& f, int window, int entry)
{
    auto* list = f.control<QComboBox>(QStringLiteral("Cbgnm%1").arg(window));
    list->setCurrentIndex(entry);
    emit list->activated(entry);
}

// Where every shown control of the screen stands, by name.
QMap<QString, QRect> placesOf(QWidget* screen)
{
    QCoreApplication::sendPostedEvents();
    screen->layout()->activate();
    QMap<QString, QRect> places;
    for (QWidget* control : screen->findChildren<QWidget*>()) {
        if (!control->objectName().isEmpty() && control->isVisible())
            places.insert(control->objectName(), QRect(control->mapTo(screen, QPoint()), control->size()));
    }
    return places;
}

// The controls of `window` that cover one another, the lists too narrow for
// their entries and the texts cut off; empty when there are none.
QString coveredControls(const QWidget* window)
{
    QCoreApplication::sendPostedEvents();
    const QStringList covered = overlappingSiblings(window) + crampedLists(window) + clippedTexts(window);
    return covered.join(QStringLiteral("; "));
}

// Fails naming every pair of controls of `window` that cover one another,
// every cramped list and every text cut off.
#define VERIFY_NOTHING_COVERED(window)                        \
    do {                                                      \
        const QString covered = coveredControls(window);      \
        QVERIFY2(covered.isEmpty(), qPrintable(covered));     \
    } while (false)

// The application fonts the windows are tried at: Qt's own, which they are
// laid out for, and a desktop's larger one, which they must not take.
constexpr qreal DesktopFontSizes[] = {9, 12};

// A data row at each of those fonts: `values` for the columns the test adds
// first, then the qreal column "desktopFontSize".
template <class... Values>
void newRowAtEveryFontSize(const QString& name, const Values&... values)
{
    for (qreal size : DesktopFontSizes)
        (QTest::newRow(qPrintable(name + QStringLiteral(", desktop %1pt").arg(size))) << ... << values) << size;
}

// The window an editor of `screen` opened.
QWidget* dialogOver(const QWidget* screen)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != screen && window->isVisible())
            return window;
    }
    return nullptr;
}

void closeDialog(QWidget* dialog)
{
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Replies to every step of the cycle, each data byte pair from `pattern`.
void answerEveryStep(ScreenFixture& f, const ModelDescriptor& model, Bytes pattern)
{
    const PollStepTable table = pollStepTableFor(model, f.state.isRtu());
    for (int step = 1; step <= static_cast<int>(table.size()); ++step) {
        f.pollTo(step);
        Bytes data(table[step - 1].expectedByteCount());
        for (std::size_t k = 0; k < data.size(); ++k)
            data[k] = pattern[k % 2];
        f.reply(readReply(table[step - 1].functionCode, data));
    }
}

void addEveryModel()
{
    QTest::addColumn<const ModelDescriptor*>("model");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<qreal>("desktopFontSize");
    for (const ModelDescriptor* model : allModels()) {
        newRowAtEveryFontSize(model->name + QStringLiteral(" rtu"), model, int(ScreenFixture::Rtu));
        newRowAtEveryFontSize(model->name + QStringLiteral(" tcp"), model, int(ScreenFixture::Tcp));
    }
}

void addBothProtocolsAtEveryFontSize()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<qreal>("desktopFontSize");
    newRowAtEveryFontSize(QStringLiteral("rtu"), int(ScreenFixture::Rtu));
    newRowAtEveryFontSize(QStringLiteral("tcp"), int(ScreenFixture::Tcp));
}

void addEveryFontSize()
{
    QTest::addColumn<qreal>("desktopFontSize");
    newRowAtEveryFontSize(QStringLiteral("launcher"));
}

// A model that asks for every layout option at once.
ModelDescriptor layoutSampler()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnF");
    model.serialPorts = standardPortRows(3);
    model.serialPorts[0].address = {QStringLiteral("Label11"), QStringLiteral("串口1地址：")};
    model.serialPorts[0].settings = {QStringLiteral("Label12"), QStringLiteral("串口1波特率:")};
    model.serialPorts[2].address = {QStringLiteral("Label10"), QStringLiteral("串口3地址:")};
    model.serialPorts[2].settings = {QStringLiteral("Label9"), QStringLiteral("串口3波特率")};
    model.serialPorts[2].hidden = true;
    model.portConfigQuantity = 3;

    const auto valueRow = [](int k) {
        return ScreenRow{element(QStringLiteral("Lbjlsm"), k), QStringLiteral("值%1:").arg(k),
                         {{ScreenCell::ValueLabel, element(QStringLiteral("LBJL"), k), QStringLiteral("0")}}};
    };
    ScreenGroup wrapped{QStringLiteral("Frame8"), QStringLiteral("交流参数显示"), {}, 4};
    for (int k = 0; k < 10; ++k)
        wrapped.rows.push_back(valueRow(k));
    const ScreenGroup upper{QStringLiteral("Frame6"), QStringLiteral("AI0X"), {valueRow(10)}};
    const ScreenGroup stackedTop{QStringLiteral("Frame10"), QStringLiteral("Q1.X"), {valueRow(11)}};
    ScreenGroup stackedBottom{QStringLiteral("Frame7"), QStringLiteral("AO"), {valueRow(12)}};
    stackedBottom.sizeTwips = {2055, 1500};
    const ScreenGroup pairs{QStringLiteral("Frame9"), QStringLiteral("冷端温度(0.1度)"),
                            {{element(QStringLiteral("Label7"), 0), QStringLiteral("冷端温度1:"),
                              {{ScreenCell::ValueLabel, element(QStringLiteral("LBAI"), 32), QStringLiteral("0")},
                               {ScreenCell::Caption, element(QStringLiteral("Label7"), 1), QStringLiteral("冷端温度2:")},
                               {ScreenCell::ValueLabel, element(QStringLiteral("LBAI"), 33), QStringLiteral("0")}}}}};
    model.groupsUnderPorts = {upper};
    model.bands = {{{wrapped, ScreenColumn({stackedTop, stackedBottom})}},
                   {{pairs}, {{QStringLiteral("Label6"), QStringLiteral("(100mV对应32767)")}}}};
    return model;
}

}  // namespace

class ScreenLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void everyModelFitsItsWindow_data() { addEveryModel(); }
    void everyModelFitsItsWindow();
    void nothingMovesWhateverIsShown_data() { addEveryModel(); }
    void nothingMovesWhateverIsShown();
    void noControlCoversAnother_data() { addEveryModel(); }
    void noControlCoversAnother();
    void noControlCoversAnotherOnTheGenericScreen_data() { addBothProtocolsAtEveryFontSize(); }
    void noControlCoversAnotherOnTheGenericScreen();
    void noControlCoversAnotherOnTheLauncherOrAboutBox_data() { addEveryFontSize(); }
    void noControlCoversAnotherOnTheLauncherOrAboutBox();
    void wrappedGroupFillsColumnsInTurn();
    void groupsStackInColumnsAndBands();
    void portCaptionsAreTheModelsAndHiddenRowsFollowThem();
};

void ScreenLayoutTest::everyModelFitsItsWindow()
{
    QFETCH(const ModelDescriptor*, model);
    QFETCH(int, protocol);
    QFETCH(qreal, desktopFontSize);
    const DesktopFont desktop(desktopFontSize);
    ScreenFixture f(ScreenFixture::Protocol(protocol), *model);
    // The widest captions a relay button takes.
    for (QAbstractButton* button : f.screen->findChildren<QAbstractButton*>(QRegularExpression("^jdz\\(")))
        button->setText(QStringLiteral("置0"));

    QVERIFY(f.screen->layout()->minimumSize().width() <= f.screen->width());
    QVERIFY(f.screen->layout()->minimumSize().height() <= f.screen->height());
    const QMap<QString, QRect> places = placesOf(f.screen);
    for (auto place = places.begin(); place != places.end(); ++place)
        QVERIFY2(f.screen->rect().contains(place.value()), qPrintable(place.key()));
    const QString clipped = clippedTexts(f.screen).join(QStringLiteral("; "));
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
}

void ScreenLayoutTest::nothingMovesWhateverIsShown()
{
    QFETCH(const ModelDescriptor*, model);
    QFETCH(int, protocol);
    QFETCH(qreal, desktopFontSize);
    const DesktopFont desktop(desktopFontSize);
    ScreenFixture f(ScreenFixture::Protocol(protocol), *model);
    const QMap<QString, QRect> atOpening = placesOf(f.screen);

    f.connectLink();
    f.pollTo(1);
    f.timer("Timercs").fire();
    QVERIFY(f.shown(QStringLiteral("lbcs")));
    const QMap<QString, QRect> afterTimeout = placesOf(f.screen);

    // The widest values: -32768 and "设置错误"; 115200,EVEN,8,1; ranges and bits set.
    for (const Bytes& pattern : {Bytes{0x80, 0x00}, Bytes{0xD0, 0x0A}, Bytes{0xFF, 0x01}}) {
        answerEveryStep(f, *model, pattern);
        const QMap<QString, QRect> afterReplies = placesOf(f.screen);
        for (auto place = afterReplies.begin(); place != afterReplies.end(); ++place) {
            QCOMPARE(place.value(), atOpening.value(place.key(), place.value()));
            QCOMPARE(place.value(), afterTimeout.value(place.key(), place.value()));
        }
    }
    f.pollTo(1);
    f.reply({0x83, 2});
    QVERIFY(f.shown(QStringLiteral("lbyc")));
    const QMap<QString, QRect> afterError = placesOf(f.screen);
    for (auto place = afterError.begin(); place != afterError.end(); ++place)
        QCOMPARE(place.value(), atOpening.value(place.key(), place.value()));
    // "未连接" shows once the link is closed, on a screen that opens without it too.
    f.click(f.state.isRtu() ? QStringLiteral("cmdopencom") : QStringLiteral("duankai"));
    QVERIFY(f.shown(QStringLiteral("lbl(0)")));
    const QPoint spot = placesOf(f.screen).value(QStringLiteral("lbl(0)")).topLeft();
    QCOMPARE(afterError.value(QStringLiteral("lbyc")).topLeft(), spot);
    QCOMPARE(afterTimeout.value(QStringLiteral("lbcs")).topLeft(), spot);
}

void ScreenLayoutTest::noControlCoversAnother()
{
    QFETCH(const ModelDescriptor*, model);
    QFETCH(int, protocol);
    QFETCH(qreal, desktopFontSize);
    const DesktopFont desktop(desktopFontSize);
    ScreenFixture f(ScreenFixture::Protocol(protocol), *model);
    for (QAbstractButton* button : f.screen->findChildren<QAbstractButton*>(QRegularExpression("^jdz\\(")))
        button->setText(QStringLiteral("置0"));
    VERIFY_NOTHING_COVERED(f.screen);

    f.connectLink();
    f.pollTo(1);
    f.timer("Timercs").fire();
    VERIFY_NOTHING_COVERED(f.screen);
    // The widest values: -32768 and "设置错误"; 115200,EVEN,8,1; ranges and bits set.
    for (const Bytes& pattern : {Bytes{0x80, 0x00}, Bytes{0xD0, 0x0A}, Bytes{0xFF, 0x01}}) {
        answerEveryStep(f, *model, pattern);
        VERIFY_NOTHING_COVERED(f.screen);
    }
    f.pollTo(1);
    f.reply({0x83, 2});
    VERIFY_NOTHING_COVERED(f.screen);
    answerEveryStep(f, *model, {0xD0, 0x0A});

    // Every dialog the screen's editors open, with the prompt each gives it.
    std::vector<Editor> editors = commonEditorsFor(*model);
    editors.insert(editors.end(), model->editors.begin(), model->editors.end());
    for (const Editor& editor : editors) {
        if (!f.shown(editor.control))
            continue;
        f.doubleClick(editor.control);
        QWidget* dialog = dialogOver(f.screen);
        QVERIFY2(dialog, qPrintable(editor.control));
        VERIFY_NOTHING_COVERED(dialog);
        closeDialog(dialog);
    }

    f.click(f.state.isRtu() ? QStringLiteral("cmdopencom") : QStringLiteral("duankai"));
    QVERIFY(f.shown(QStringLiteral("lbl(0)")));
    VERIFY_NOTHING_COVERED(f.screen);
}

void ScreenLayoutTest::noControlCoversAnotherOnTheGenericScreen()
{
    QFETCH(int, protocol);
    QFETCH(qreal, desktopFontSize);
    const DesktopFont desktop(desktopFontSize);
    GenericScreenFixture f{GenericScreenFixture::Protocol(protocol)};
    VERIFY_NOTHING_COVERED(f.screen);

    // Four windows, the highest addresses, every kind of cell and every status label.
    for (int window = 2; window <= 4; ++window)
        f.click(QStringLiteral("cmdzj"));
    for (int window = 1; window <= 4; ++window)
        f.control<QLineEdit>(QStringLiteral("Textqs%1").arg(window))->setText(QStringLiteral("65000"));
    f.connectLink();
    for (const char* format : {"Opt10", "Opt16", "Opfuds"}) {
        f.click(QString::fromLatin1(format));
        for (int entry = 0; entry < 4; ++entry) {
            for (int window = 1; window <= 4; ++window)
                chooseFunction(f, window, entry);
            // Every point on, every register 8000H: -32768, and as floats -1.175501E-38.
            const std::uint8_t code = std::uint8_t(entry + 1);
            for (int window = 1; window <= 4; ++window) {
                f.pollTo(window);
                const int length = f.state.windowLengths[window - 1];
                Bytes data(code <= 2 ? (length + 7) / 8 : 2 * length, 0xFF);
                for (std::size_t k = 0; code > 2 && k < data.size(); ++k)
                    data[k] = k % 2 == 0 ? 0x80 : 0x00;
                f.reply(readReply(code, data));
            }
            if (code == 3 && QLatin1String(format) == QLatin1String("Opt10"))
                QCOMPARE(f.text(QStringLiteral("xs4(59)")), QStringLiteral("-32768"));
            VERIFY_NOTHING_COVERED(f.screen);
        }
    }
    for (int window = 1; window <= 4; ++window)
        f.timer(qPrintable(QStringLiteral("Timercs%1").arg(window))).fire();
    VERIFY_NOTHING_COVERED(f.screen);
    for (int window = 1; window <= 4; ++window) {
        f.pollTo(window);
        f.reply({0x84, 2});
    }
    VERIFY_NOTHING_COVERED(f.screen);

    // Each of its dialogs: one coil, one register at the highest address, and
    // both multiple writes of a whole window.
    f.click(QStringLiteral("Opt10"));
    for (int window : {1, 2})
        f.control<QLineEdit>(QStringLiteral("Textcd%1").arg(window))->setText(QStringLiteral("60"));
    chooseFunction(f, 1, 0);
    chooseFunction(f, 2, 2);
    const auto verifyDialog = [&](const QString& cell) {
        QVERIFY2(f.shown(cell), qPrintable(cell));
        f.doubleClick(cell);
        QWidget* dialog = dialogOver(f.screen);
        QVERIFY2(dialog, qPrintable(cell));
        VERIFY_NOTHING_COVERED(dialog);
        if (dialog->objectName() == QLatin1String("Form1516")) {
            clickIn("Form1516", "CmdOK");
            QWidget* rows = dialogOver(f.screen);
            QVERIFY2(rows, "Form1516 handed over");
            VERIFY_NOTHING_COVERED(rows);
            dialog = rows;
        }
        closeDialog(dialog);
    };
    verifyDialog(QStringLiteral("lbDO1(59)"));
    verifyDialog(QStringLiteral("xs2(59)"));
    f.control<QCheckBox>(QStringLiteral("Chk15"))->setChecked(true);
    f.control<QCheckBox>(QStringLiteral("Chk16"))->setChecked(true);
    verifyDialog(QStringLiteral("lbDO1(0)"));
    verifyDialog(QStringLiteral("xs2(0)"));

    f.click(f.state.isRtu() ? QStringLiteral("cmdopencom") : QStringLiteral("duankai"));
    QVERIFY(f.shown(QStringLiteral("lbl(3)")));
    VERIFY_NOTHING_COVERED(f.screen);
}

void ScreenLayoutTest::noControlCoversAnotherOnTheLauncherOrAboutBox()
{
    QFETCH(qreal, desktopFontSize);
    const DesktopFont desktop(desktopFontSize);
    SharedState state;
    FakePlatform platform;
    const ScreenCatalog screens;
    auto* launcher = new Launcher(state, screens, platform.messages(), platform.shell(), QString());
    const auto closeLauncher = qScopeGuard([&] { delete launcher; });
    launcher->show();
    VERIFY_NOTHING_COVERED(launcher);
    QWidget* about = AboutBox::showOver(*launcher);
    VERIFY_NOTHING_COVERED(about);
    delete about;
}

void ScreenLayoutTest::wrappedGroupFillsColumnsInTurn()
{
    const ModelDescriptor model = layoutSampler();
    ScreenFixture f(ScreenFixture::Tcp, model);
    const QMap<QString, QRect> places = placesOf(f.screen);
    const auto at = [&](int k) { return places.value(element(QStringLiteral("LBJL"), k)); };
    // Four rows a column: 0 to 3, 4 to 7, then 8 and 9.
    for (int k : {1, 2, 3, 5, 9}) {
        QCOMPARE(at(k).left(), at(k - 1).left());
        QVERIFY(at(k).top() > at(k - 1).top());
    }
    for (int k : {4, 8}) {
        QVERIFY(at(k).left() > at(k - 4).right());
        QCOMPARE(at(k).top(), at(0).top());
    }
    // Each caption stands left of its value, in its row.
    for (int k = 0; k < 10; ++k) {
        const QRect caption = places.value(element(QStringLiteral("Lbjlsm"), k));
        QVERIFY(caption.right() < at(k).left());
        QVERIFY(qAbs(caption.center().y() - at(k).center().y()) <= 2);
    }
}

void ScreenLayoutTest::groupsStackInColumnsAndBands()
{
    const ModelDescriptor model = layoutSampler();
    ScreenFixture f(ScreenFixture::Tcp, model);
    const QMap<QString, QRect> places = placesOf(f.screen);
    const QRect ports = places.value(QStringLiteral("Frame3"));
    const QRect underPorts = places.value(QStringLiteral("Frame6"));
    QVERIFY(underPorts.top() > ports.bottom());
    QCOMPARE(underPorts.left(), ports.left());
    QVERIFY(underPorts.bottom() < places.value(QStringLiteral("Frame8")).top());

    const QRect top = places.value(QStringLiteral("Frame10"));
    const QRect bottom = places.value(QStringLiteral("Frame7"));
    QCOMPARE(bottom.left(), top.left());
    QCOMPARE(bottom.size(), QSize(137, 100));  // its design size
    QVERIFY(bottom.top() > top.bottom());
    QVERIFY(top.left() > places.value(QStringLiteral("Frame8")).right());

    // The second band lies below the first; its note stands right of its group.
    const QRect secondBand = places.value(QStringLiteral("Frame9"));
    QVERIFY(secondBand.top() > std::max(places.value(QStringLiteral("Frame8")).bottom(), bottom.bottom()));
    QVERIFY(places.value(QStringLiteral("Label6")).left() > secondBand.right());
    QCOMPARE(f.text(QStringLiteral("Label6")), QStringLiteral("(100mV对应32767)"));
    // A caption cell between two values of one row.
    QCOMPARE(f.text(QStringLiteral("Label7(1)")), QStringLiteral("冷端温度2:"));
    QVERIFY(places.value(QStringLiteral("Label7(1)")).left() > places.value(QStringLiteral("LBAI(32)")).right());
    QVERIFY(places.value(QStringLiteral("LBAI(33)")).left() > places.value(QStringLiteral("Label7(1)")).right());
}

void ScreenLayoutTest::portCaptionsAreTheModelsAndHiddenRowsFollowThem()
{
    const ModelDescriptor model = layoutSampler();
    ScreenFixture f(ScreenFixture::Rtu, model);
    QCOMPARE(f.text(QStringLiteral("Label11")), QStringLiteral("串口1地址："));
    QCOMPARE(f.text(QStringLiteral("Label12")), QStringLiteral("串口1波特率:"));
    QCOMPARE(f.text(QStringLiteral("Label13")), QStringLiteral("串口2地址:"));
    QCOMPARE(f.text(QStringLiteral("Label14")), QStringLiteral("串口2波特率"));
    QVERIFY(f.shown(QStringLiteral("Label11")));
    for (const char* hidden : {"Label10", "LbC3ADR", "Label9", "LBC3bps"})
        QVERIFY2(!f.shown(QString::fromLatin1(hidden)), hidden);

    // The address editor takes its prompt from the model's caption; editors
    // open only while polling.
    f.connectLink();
    f.doubleClick(QStringLiteral("LbC1ADR"));
    QWidget* dialog = visibleWindow("formxiugaidg");
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("串口1地址："));
    dialog->close();

    // Hidden rows are decoded like the others.
    f.pollTo(3);
    f.reply(readReply(3, {0, 0, 0, 0, 0xD0, 0x0A}));
    QCOMPARE(f.text(QStringLiteral("LBC3bps")), QStringLiteral("115200,EVEN,8,1"));
    QCOMPARE(f.state.serialConfigWords[2], 0xD00A);
}

QTEST_MAIN(ScreenLayoutTest)
#include "tst_screen_layout.moc"
