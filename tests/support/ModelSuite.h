#pragma once

// What every model suite checks, run from its own data rows: the screen as
// it opens, what each step's reply shows, what each editor presets, asks and
// stages, and a live cycle against the test slave. A row says what the
// screen shows as "control=text" pairs, where a lamp reads "on" or "off", a
// group box its title, a control that exists but is not shown "hidden:" and
// its text, and one that does not exist "absent".

#include "LiveScreen.h"
#include "SampleController.h"

#include "frame/CommonRegisterMap.h"
#include "frame/ScreenWidgets.h"

#include <QGroupBox>
#include <QRadioButton>

#include <algorithm>

Q_DECLARE_METATYPE(Bytes)

template <class Fixture>
QString shownAs(const Fixture& f, const QString& control)
{
    QWidget* widget = f.control(control);
    if (!widget)
        return QStringLiteral("absent");
    if (!widget->isVisible())
        return QStringLiteral("hidden:") + f.text(control);
    if (auto* lamp = qobject_cast<Lamp*>(widget))
        return lamp->color() == QColor(Qt::black) ? QStringLiteral("off") : QStringLiteral("on");
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    return f.text(control);
}

template <class Fixture>
void checkShown(const Fixture& f, const QStringList& shown)
{
    for (const QString& pair : shown) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString control = pair.left(equals);
        QCOMPARE(control + QLatin1Char('=') + shownAs(f, control), pair);
    }
}

// "array(first)=on" .. by the digits of `bits` (1 on, 0 off; blanks ignored).
inline QStringList lampsShown(const QString& array, int first, const QString& bits)
{
    QStringList shown;
    const QString digits = QString(bits).remove(QLatin1Char(' '));
    for (const QChar bit : digits)
        shown << element(array, first++) + (bit == QLatin1Char('1') ? QStringLiteral("=on") : QStringLiteral("=off"));
    return shown;
}

// Relay lamps Shapejdz and buttons jdz from coil 0, by the digits of `bits`.
inline QStringList relaysShown(const QString& bits)
{
    QStringList shown = lampsShown(QStringLiteral("Shapejdz"), 0, bits);
    int coil = 0;
    const QString digits = QString(bits).remove(QLatin1Char(' '));
    for (const QChar bit : digits)
        shown << element(QStringLiteral("jdz"), coil++) +
                     (bit == QLatin1Char('1') ? QStringLiteral("=置0") : QStringLiteral("=置1"));
    return shown;
}

// "array(first)=text" ..
inline QStringList valuesShown(const QString& array, int first, const QStringList& texts)
{
    QStringList shown;
    for (const QString& text : texts)
        shown << element(array, first++) + QLatin1Char('=') + text;
    return shown;
}

inline QRect placeOf(const ScreenFixture& f, const QString& control)
{
    QWidget* widget = f.control(control);
    return QRect(widget->mapTo(f.screen, QPoint()), widget->size());
}

// ---- Opening ----

// Rows: the TCP caption of the error label and the design receive interval.
inline void addOpeningRows(const QString& tcpErrorCaption, int receiveIntervalDesign = 280)
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("errorCaption");
    QTest::addColumn<int>("receiveInterval");
    QTest::newRow("rtu") << int(ScreenFixture::Rtu) << QStringLiteral("寄存器地址或CRC校验错误")
                         << receiveIntervalDesign;
    QTest::newRow("tcp") << int(ScreenFixture::Tcp) << tcpErrorCaption << 90;
}

inline void checkOpening(const ModelDescriptor& model, const QStringList& shown)
{
    QFETCH(int, protocol);
    QFETCH(QString, errorCaption);
    QFETCH(int, receiveInterval);
    ScreenFixture f(ScreenFixture::Protocol(protocol), model);
    QCOMPARE(f.screen->windowTitle(), model.name + QStringLiteral("PLC 通讯测试"));
    QCOMPARE(f.text(QStringLiteral("Label1")), model.name + QStringLiteral("  IP地址:"));
    QCOMPARE(f.text(QStringLiteral("lbyc")), errorCaption);
    QCOMPARE(f.timer("Timerjs").interval(), receiveInterval);
    checkShown(f, shown);
}

// ---- Decoding ----

inline void addDecodingColumns()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("step");
    QTest::addColumn<QList<Bytes>>("replies");
    QTest::addColumn<QStringList>("shown");
}

// Replies to `step`, one a cycle, over both protocols, and what the screen shows then.
inline void newDecodingRow(const QString& name, int step, const QList<Bytes>& replies, const QStringList& shown)
{
    newRowOverBothProtocols(name, step, replies, shown);
}
inline void newDecodingRow(const QString& name, int step, const Bytes& reply, const QStringList& shown)
{
    newDecodingRow(name, step, QList<Bytes>{reply}, shown);
}

inline void checkDecoding(const ModelDescriptor& model)
{
    QFETCH(int, protocol);
    QFETCH(int, step);
    QFETCH(QList<Bytes>, replies);
    QFETCH(QStringList, shown);
    ScreenFixture f(ScreenFixture::Protocol(protocol), model);
    f.connectLink();
    for (const Bytes& reply : replies) {
        f.pollTo(step);
        f.reply(reply);
    }
    checkShown(f, shown);
}

// ---- Editors ----

// The reply to a port-address step that reads registers 26 to 45, holding
// these registers (address, value) and 0 elsewhere.
inline Bytes portAddressBlock(std::initializer_list<std::pair<int, std::uint16_t>> registers)
{
    Bytes data(40, 0);
    for (const auto& [address, value] : registers) {
        data[2 * (address - 26)] = std::uint8_t(value >> 8);
        data[2 * (address - 26) + 1] = std::uint8_t(value);
    }
    return readReply(3, data);
}

inline void addEditorColumns()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<Bytes>("portBlock");  // the step-2 reply before the double-click; empty: none
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("preset");  // the value box's text, or the option selected
    QTest::addColumn<QString>("input");   // typed into the value box, or the option chosen
    QTest::addColumn<Bytes>("write");     // the request staged, station 1
    QTest::addColumn<int>("readBackStep");
}

// Double-clicks the editor, checks what its dialog presets and asks, commits
// `input` and checks the write sent and the step that reads it back.
inline void checkEditor(const ModelDescriptor& model)
{
    QFETCH(int, protocol);
    QFETCH(Bytes, portBlock);
    QFETCH(QString, control);
    QFETCH(QString, prompt);
    QFETCH(QString, preset);
    QFETCH(QString, input);
    QFETCH(Bytes, write);
    QFETCH(int, readBackStep);
    ScreenFixture f(ScreenFixture::Protocol(protocol), model);
    f.connectLink();
    if (!portBlock.empty()) {
        f.pollTo(2);
        f.reply(portBlock);
    }
    if (input.startsWith(QLatin1String("Opt"))) {
        f.doubleClick(control);
        QWidget* dialog = visibleWindow("AOpeizhi");
        QVERIFY(dialog);
        QVERIFY(!f.screen->isEnabled());
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text(), prompt);
        QVERIFY(dialog->findChild<QRadioButton*>(preset)->isChecked());
        QTest::mouseClick(dialog->findChild<QRadioButton*>(input), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("UIxiugai")), Qt::LeftButton);
        QTRY_VERIFY(!visibleWindow("AOpeizhi"));
    } else {
        const auto seen = f.commitRegisterEditor(control, input);
        QCOMPARE(seen.prompt, prompt);
        QCOMPARE(seen.preset, preset);
        QVERIFY(seen.screenDisabled);
    }
    QVERIFY(f.screen->isEnabled());
    f.sendTick();
    QCOMPARE(f.lastRequestWithIdZero(), requestOver(protocol, write));
    f.sendTick();
    QCOMPARE(int(f.state.stepInFlight), readBackStep);
}

// A relay button writes its coil, and the coils (step 6) are read back next.
inline void checkRelayWrite(const ModelDescriptor& model, int coil)
{
    QFETCH(int, protocol);
    ScreenFixture f(ScreenFixture::Protocol(protocol), model);
    f.connectLink();
    f.click(element(QStringLiteral("jdz"), coil));
    f.sendTick();
    QCOMPARE(f.lastRequestWithIdZero(), requestOver(protocol, {5, 0, std::uint8_t(coil), 0xFF, 0}));
    f.sendTick();
    QCOMPARE(int(f.state.stepInFlight), 6);
}

// ---- Live ----

// The whole cycle as the sample controller records it (each step's PDU, then
// step 1 again), and one value of each step on the screen.
inline void checkLiveCycle(const ModelDescriptor& model, const std::vector<Bytes>& stepPdus, const QStringList& shown)
{
    QFETCH(int, protocol);
    const auto slave = slaveOver(protocol);
    fillSampleController(*slave);
    LiveScreen f(LiveScreen::Protocol(protocol), model);
    connectToSlave(f, *slave);

    std::vector<Bytes> pdus = stepPdus;
    pdus.push_back(stepPdus.front());
    const std::vector<Bytes> cycle = requestsOver(protocol, pdus);
    QTRY_COMPARE_WITH_TIMEOUT(recordedCycle(protocol, *slave, cycle.front(), int(stepPdus.size())), cycle, PollWait);
    for (const QString& pair : shown) {
        const QString control = pair.left(pair.indexOf(QLatin1Char('=')));
        QTRY_COMPARE_WITH_TIMEOUT(control + QLatin1Char('=') + shownAs(f, control), pair, PollWait);
    }
    QVERIFY(f.platform.recordedMessages.texts.isEmpty());
}

// ---- The error label over TCP ----

// Rows for every step of the model: over TCP a decoded reply hides the label
// shown by an exception unless the step is one of `keptBy`; over RTU never.
inline void addErrorLabelRows(const ModelDescriptor& model, const std::vector<int>& keptBy)
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("hidden");
    for (const bool overRtu : {false, true}) {
        const int steps = static_cast<int>(pollStepTableFor(model, overRtu).size());
        for (int step = 1; step <= steps; ++step) {
            const bool kept = std::find(keptBy.begin(), keptBy.end(), step) != keptBy.end();
            if (overRtu)
                QTest::addRow("rtu step %d", step) << int(ScreenFixture::Rtu) << step << false;
            else
                QTest::addRow("tcp step %d", step) << int(ScreenFixture::Tcp) << step << !kept;
        }
    }
}

inline void checkErrorLabelRule(const ModelDescriptor& model)
{
    QFETCH(int, protocol);
    QFETCH(int, step);
    QFETCH(bool, hidden);
    const PollStep row = pollStepTableFor(model, protocol == ScreenFixture::Rtu)[step - 1];
    ScreenFixture f(ScreenFixture::Protocol(protocol), model);
    f.connectLink();
    f.pollTo(step);
    f.reply({std::uint8_t(row.functionCode | 0x80), 2});
    QVERIFY(f.shown(QStringLiteral("lbyc")));
    f.pollTo(step);
    f.reply(readReply(row.functionCode, Bytes(row.expectedByteCount(), 0)));
    QCOMPARE(!f.shown(QStringLiteral("lbyc")), hidden);
}

// ---- Arrangement ----

// The value labels valueArray(0) .. stand in columns of these many rows, top
// to bottom and then left to right, value n beside its caption
// captionArray(captionOf[n]) at its left.
inline void checkColumns(const ScreenFixture& f, const QString& valueArray, const QList<int>& rowsPerColumn,
                         const QString& captionArray, const QList<int>& captionOf)
{
    const auto value = [&](int n) { return placeOf(f, element(valueArray, n)); };
    int n = 0;
    for (int column = 0; column < rowsPerColumn.size(); ++column) {
        for (int row = 0; row < rowsPerColumn[column]; ++row, ++n) {
            const QRect caption = placeOf(f, element(captionArray, captionOf[n]));
            QVERIFY2(caption.right() < value(n).left() && qAbs(caption.center().y() - value(n).center().y()) <= 2,
                     qPrintable(element(valueArray, n)));
            if (row == 0) {
                QCOMPARE(value(n).top(), value(0).top());
                if (column > 0)
                    QVERIFY(caption.left() > value(n - 1).right());
            } else {
                QCOMPARE(value(n).left(), value(n - 1).left());
                QVERIFY(value(n).top() > value(n - 1).bottom());
            }
        }
    }
}
