// A mode or type editor writes its whole word back, so it opens only on a
// word read on this link: not at program start, and not on what an earlier
// screen read, of this model or another, in the shared bytes or its own.

#include "ModeEditing.h"

#include "devices/Models.h"

namespace {

const ModelDescriptor& model(const QString& name)
{
    for (const ModelDescriptor* described : allModels()) {
        if (described->name == name)
            return *described;
    }
    throw std::invalid_argument("no such model");
}

// One visit of the run: "ZarnH" enters the screen and lets step 3 be read;
// "ZarnG Label5(0)" then also opens that editor and cancels it.
void visit(ScreenFixture& f, const QString& visit)
{
    const QStringList parts = visit.split(QLatin1Char(' '));
    const ModelDescriptor& entered = model(parts[0]);
    enterInSameRun(f, entered);
    f.connectLink();
    f.pollTo(PortConfigStep);
    f.reply(readReply(3, registerData(entered.portConfigQuantity, {})));
    if (parts.size() > 1) {
        f.doubleClick(parts[1]);
        QVERIFY(openWriteDialog());
        closeWriteDialogs();
    }
}

}  // namespace

class ModeWordRefusalTest : public QObject {
    Q_OBJECT
private slots:
    void refusedAtProgramStart_data();
    void refusedAtProgramStart();
    void refusedAfterEarlierScreens_data();
    void refusedAfterEarlierScreens();
};

void ModeWordRefusalTest::refusedAtProgramStart_data()
{
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<QString>("label");
    QTest::newRow("ZarnG input") << "ZarnG" << "Label5(0)";
    QTest::newRow("ZarnG output") << "ZarnG" << "LBAOSZ1(3)";
    QTest::newRow("ZarnH") << "ZarnH" << "Label5(7)";
    QTest::newRow("ZarnC first register") << "ZarnC" << "Label5(0)";
    QTest::newRow("ZarnC second register") << "ZarnC" << "Label5(31)";
    QTest::newRow("ZarnK") << "ZarnK" << "Label5(15)";
    QTest::newRow("ZarnE first type register") << "ZarnE" << "Label5(0)";
    QTest::newRow("ZarnE last type register") << "ZarnE" << "Label5(15)";
}

void ModeWordRefusalTest::refusedAtProgramStart()
{
    QFETCH(QString, modelName);
    QFETCH(QString, label);
    ScreenFixture f(ScreenFixture::Tcp, model(modelName));
    const DialogsClosedAtEnd closeDialogs;
    f.connectLink();
    f.pollTo(PortConfigStep);  // asked, not yet answered
    const std::uint8_t pollStep = f.state.pollStep;

    f.doubleClick(label);
    QVERIFY(!openWriteDialog());
    QCOMPARE(f.platform.recordedMessages.texts, QStringList{NotReadYet});
    QVERIFY(f.screen->isEnabled());
    QCOMPARE(f.state.pollStep, pollStep);
    QCOMPARE(f.state.pendingAddress, 0);
    QCOMPARE(f.state.resumeStepPreset, std::uint8_t(0));

    // Once the screen has read its words the editor opens.
    f.pollTo(PortConfigStep);
    f.reply(readReply(3, registerData(model(modelName).portConfigQuantity, {})));
    f.doubleClick(label);
    QVERIFY(openWriteDialog());
    QCOMPARE(f.platform.recordedMessages.texts.size(), 1);
}

void ModeWordRefusalTest::refusedAfterEarlierScreens_data()
{
    QTest::addColumn<QStringList>("visits");
    QTest::addColumn<QString>("label");  // on the last visit's model
    QTest::newRow("ZarnH after ZarnK read") << QStringList{"ZarnH", "ZarnK", "ZarnH"} << "Label5(0)";
    QTest::newRow("ZarnK after ZarnH read") << QStringList{"ZarnK", "ZarnH", "ZarnK"} << "Label5(3)";
    QTest::newRow("ZarnH after ZarnG's editor") << QStringList{"ZarnH", "ZarnG Label5(1)", "ZarnH"} << "Label5(1)";
    QTest::newRow("ZarnK after ZarnC's editor") << QStringList{"ZarnK", "ZarnC Label5(2)", "ZarnK"} << "Label5(2)";
    QTest::newRow("ZarnH reopened") << QStringList{"ZarnH", "ZarnF", "ZarnH"} << "Label5(0)";
    QTest::newRow("ZarnE reopened") << QStringList{"ZarnE", "ZarnC", "ZarnE"} << "Label5(9)";
    // A screen's kept words are refused too until its new link reads them.
    QTest::newRow("ZarnG after ZarnH read") << QStringList{"ZarnG", "ZarnH", "ZarnG"} << "LBAOSZ1(1)";
    QTest::newRow("ZarnC after ZarnK read") << QStringList{"ZarnC", "ZarnK", "ZarnC"} << "Label5(17)";
}

void ModeWordRefusalTest::refusedAfterEarlierScreens()
{
    QFETCH(QStringList, visits);
    QFETCH(QString, label);
    ScreenFixture f(ScreenFixture::Tcp, zarnF());
    const DialogsClosedAtEnd closeDialogs;
    for (int i = 0; i + 1 < visits.size(); ++i) {
        visit(f, visits[i]);
        if (QTest::currentTestFailed())
            return;
    }
    // The last visit reads nothing before the double-click.
    enterInSameRun(f, model(visits.back()));
    f.connectLink();
    f.sendTick();
    f.doubleClick(label);
    QVERIFY(!openWriteDialog());
    QCOMPARE(f.platform.recordedMessages.texts, QStringList{NotReadYet});
}

QTEST_MAIN(ModeWordRefusalTest)
#include "tst_mode_word_refusal.moc"
