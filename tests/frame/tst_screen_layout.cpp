// How a device screen stands: every model's screen fits its fixed window,
// nothing moves whatever the labels show, and the layout pieces a model can
// ask for (wrapping and stacked groups, a second band, notes, caption cells,
// a group under the port box, port captions of its own) appear as described.

#include "tests/support/ScreenFixture.h"

#include "devices/Models.h"
#include "frame/CommonRegisterMap.h"

#include <QGroupBox>
#include <QLayout>

Q_DECLARE_METATYPE(const ModelDescriptor*)

namespace {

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
    for (const ModelDescriptor* model : allModels()) {
        QTest::newRow(qPrintable(model->name + QStringLiteral(" rtu"))) << model << int(ScreenFixture::Rtu);
        QTest::newRow(qPrintable(model->name + QStringLiteral(" tcp"))) << model << int(ScreenFixture::Tcp);
    }
}

// A model that asks for every layout piece at once.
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
    void wrappedGroupFillsColumnsInTurn();
    void groupsStackInColumnsAndBands();
    void portCaptionsAreTheModelsAndHiddenRowsFollowThem();
};

void ScreenLayoutTest::everyModelFitsItsWindow()
{
    QFETCH(const ModelDescriptor*, model);
    QFETCH(int, protocol);
    ScreenFixture f(ScreenFixture::Protocol(protocol), *model);
    // The widest captions a relay button takes.
    for (QAbstractButton* button : f.screen->findChildren<QAbstractButton*>(QRegularExpression("^jdz\\(")))
        button->setText(QStringLiteral("置0"));

    QVERIFY(f.screen->layout()->minimumSize().width() <= f.screen->width());
    QVERIFY(f.screen->layout()->minimumSize().height() <= f.screen->height());
    const QMap<QString, QRect> places = placesOf(f.screen);
    for (auto place = places.begin(); place != places.end(); ++place) {
        QVERIFY2(f.screen->rect().contains(place.value()), qPrintable(place.key()));
        QWidget* control = f.control(place.key());
        QString text;
        if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        const int room = control->contentsRect().width();
        QVERIFY2(control->fontMetrics().horizontalAdvance(text) <= room, qPrintable(place.key() + ": " + text));
    }
}

void ScreenLayoutTest::nothingMovesWhateverIsShown()
{
    QFETCH(const ModelDescriptor*, model);
    QFETCH(int, protocol);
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
