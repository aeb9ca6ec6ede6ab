/*
 * Checks that three choice dialogs turn a label text and a click into the right Modbus write. Each
 * test presets the pending write in the harness, opens the dialog, preselects from the label,
 * commits and compares the staged frame as hex. Channel modes and thermocouple types share a
 * register between several channels, so their rows also show that the neighbours' bits survive.
 * The output range has a register to itself.
 */
#include "DialogHarness.h"

#include "dialogs/ChannelModeDialog.h"
#include "dialogs/OutputRangeDialog.h"
#include "dialogs/ThermocoupleTypeDialog.h"

#include <QGroupBox>

// UIpeizhi, AOpeizhi and Formrdoxz as the mode, range and type editors open
// them: station 5, the channel's label text handed over for preselection.
class ChoiceDialogsTest : public QObject {
    Q_OBJECT

private:
    // The pending address and channel are stored before the dialog is created, and the label is
    // applied before opened() disables the screen and waits for activation, as an editor would do
    // it.
    static ChannelModeDialog* openModeEditor(DialogHarness& harness, int channel, const QString& label)
    {
        // Sixteen channels share a register, one bit each. Channel 18 goes to register 105, which
        // is 0x69 in the frame, as bit 2: 0x1230 becomes 0x1234.
        harness.presetWrite(channel < 16 ? 104 : 105, PortConfigStep - 1);
        harness.state.pendingChannel = std::int16_t(channel);
        auto* dialog = ChannelModeDialog::open(harness.state, harness.messages, &harness.screen);
        dialog->setPrompt(QStringLiteral("第%1路AI设置").arg(channel));
        dialog->preselectFromLabel(label);
        return harness.opened(dialog);
    }

private slots:
    void channelMode_data()
    {
        QTest::addColumn<bool>("rtu");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QByteArray>("modeBytes");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("frame");

        // The length has to be given because the literal begins with a zero byte; without it the
        // array would end there and be empty. The four bytes are the two mode words, high byte
        // first.
        const QByteArray word0005("\x00\x05\xFF\xFF", 4);
        // Voltage sets the channel's bit: 0x0005 with bit 3 added is 0x000D. The RTU frame starts
        // with station 5 and ends with two CRC bytes. The TCP frame has a six-byte header instead,
        // no CRC, and unit 1 rather than the station.
        addRtuAndTcpRows("channel 3 of 0x0005 to voltage", "05 06 00 68 00 0D C8 57",
                         "00 00 00 00 00 06 01 06 00 68 00 0D", 3, word0005, QStringLiteral("电流"),
                         QStringLiteral("Optu"));
        // An empty choice means no click, so the commit uses what the label preselected. Bit 3 is
        // already clear and the word stays 0x0005.
        addRtuAndTcpRows("channel 3 of 0x0005 to current", "05 06 00 68 00 05 C9 91",
                         "00 00 00 00 00 06 01 06 00 68 00 05", 3, word0005, QStringLiteral("电流"), QString());
        // The label says current although bit 0 is set, and the label wins: the bit is cleared,
        // giving 0xFFFE.
        addRtuAndTcpRows("channel 0 of 0xFFFF to current", "05 06 00 68 FF FE C9 E2",
                         "00 00 00 00 00 06 01 06 00 68 FF FE", 0, QByteArray("\xFF\xFF\x00\x00", 4),
                         QStringLiteral("电流"), QString());
        // Channels 16 to 31 live in the second register, bit channel - 16.
        addRtuAndTcpRows("channel 18 to voltage", "05 06 00 69 12 34 55 25", "00 00 00 00 00 06 01 06 00 69 12 34",
                         18, QByteArray("\x00\x00\x12\x30", 4), QStringLiteral("电压"), QString());
    }

    void channelMode()
    {
        QFETCH(bool, rtu);
        QFETCH(int, channel);
        QFETCH(QByteArray, modeBytes);
        QFETCH(QString, label);
        QFETCH(QString, chosen);
        QFETCH(QString, frame);
        DialogHarness harness(rtu);
        // The current mode words must be in place before the commit, since the new word is built
        // from them and keeps the other channels' bits.
        for (int i = 0; i < 4; ++i)
            harness.state.channelModeBytes[i] = std::uint8_t(modeBytes.at(i));
        openModeEditor(harness, channel, label);

        if (!chosen.isEmpty())
            harness.click(chosen);
        harness.click(QStringLiteral("UIxiugai"));

        QCOMPARE(harness.stagedFrame(), frame);
        // The step given to presetWrite has to travel with the staged frame.
        QCOMPARE(harness.state.stagedResumeStep, PortConfigStep - 1);
        QVERIFY(!harness.dialogOpen());
        QVERIFY(harness.screen.isEnabled());
    }

    void channelModeWithoutChoiceWritesNothing()
    {
        DialogHarness harness;
        harness.state.channelModeBytes = {0x00, 0x05, 0x00, 0x00};
        // This text names neither mode, so nothing is preselected.
        openModeEditor(harness, 3, QStringLiteral("Label"));
        QVERIFY(!harness.control(QStringLiteral("Optu"))->isChecked());
        QVERIFY(!harness.control(QStringLiteral("Opti"))->isChecked());

        harness.click(QStringLiteral("UIxiugai"));

        // Committing without a choice must change nothing: the dialog stays open, the screen stays
        // disabled, and there is neither a frame nor a message. The clicks that follow show the
        // same dialog can still commit once a mode is chosen.
        QVERIFY(harness.dialogOpen());
        QVERIFY(!harness.screen.isEnabled());
        QCOMPARE(harness.stagedFrame(), QString());
        QVERIFY(harness.messages.shown.isEmpty());

        harness.click(QStringLiteral("Optu"));
        harness.click(QStringLiteral("UIxiugai"));
        QCOMPARE(harness.stagedFrame(), QStringLiteral("05 06 00 68 00 0D C8 57"));
    }

    void outputRange_data()
    {
        QTest::addColumn<bool>("rtu");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("frame");

        addRtuAndTcpRows("电压", "05 06 00 2C 00 01 88 47", "00 00 00 00 00 06 01 06 00 2C 00 01",
                         QStringLiteral("电压"));
        addRtuAndTcpRows("电流", "05 06 00 2C 00 00 49 87", "00 00 00 00 00 06 01 06 00 2C 00 00",
                         QStringLiteral("电流"));
        // Unlike the mode dialog, this one falls back to current for an unknown text, so a commit
        // without a click writes 0.
        addRtuAndTcpRows("any other label is current", "05 06 00 2C 00 00 49 87",
                         "00 00 00 00 00 06 01 06 00 2C 00 00", QStringLiteral("Label"));
    }

    void outputRange()
    {
        QFETCH(bool, rtu);
        QFETCH(QString, label);
        QFETCH(QString, frame);
        DialogHarness harness(rtu);
        // Register 44 is 0x2C in the frames. The whole word is the range, so no earlier value has
        // to be supplied.
        harness.presetWrite(44, ClockStep);
        auto* dialog = OutputRangeDialog::open(harness.state, harness.messages, &harness.screen);
        dialog->preselectFromLabel(label);
        dialog->setPrompt(QStringLiteral("AO0输出配置选择"));
        harness.opened(dialog);

        harness.click(QStringLiteral("UIxiugai"));

        QCOMPARE(harness.stagedFrame(), frame);
        QCOMPARE(harness.state.stagedResumeStep, ClockStep);
        QVERIFY(harness.screen.isEnabled());
    }

    void thermocoupleType_data()
    {
        QTest::addColumn<bool>("rtu");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("word");
        QTest::addColumn<QString>("frame");

        // Each register holds four channels of four bits, lowest channel in the lowest bits.
        // Channel 5 is in register 104 + 5 / 4 = 105, second digit from the right, so 0x1111
        // becomes 0x1131, with 3 for T.
        addRtuAndTcpRows("channel 5 of 0x1111 to T", "05 06 00 69 11 31 95 D6", "00 00 00 00 00 06 01 06 00 69 11 31",
                         5, QStringLiteral("T"), QStringLiteral("第5路热电偶设置"), 0x1131);
        // Channel 15 is the top digit of register 107, or 0x6B. Code 8 for N makes the word
        // 0x8000, which must survive as a positive 32768 in the comparison.
        addRtuAndTcpRows("channel 15 of 0x0000 to N", "05 06 00 6B 80 00 98 52",
                         "00 00 00 00 00 06 01 06 00 6B 80 00", 15, QStringLiteral("N"),
                         QStringLiteral("第15路热电偶设置"), 0x8000);
        // Choosing none clears the channel's digit to 0: 0x1118 becomes 0x1110 and the other three
        // channels keep their 1.
        addRtuAndTcpRows("channel 0 of 0x1118 to none", "05 06 00 68 11 10 04 0E",
                         "00 00 00 00 00 06 01 06 00 68 11 10", 0, QStringLiteral("无"),
                         QStringLiteral("第0路热电偶设置"), 0x1110);
    }

    void thermocoupleType()
    {
        QFETCH(bool, rtu);
        QFETCH(int, channel);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(int, word);
        QFETCH(QString, frame);
        DialogHarness harness(rtu);
        // One word for each of registers 104 to 107, holding the old types the row names refer to.
        harness.state.thermocoupleTypeWords = {0x1118, 0x1111, 0x2222, 0x0000};
        harness.presetWrite(104 + channel / 4, PortConfigStep - 1);
        harness.state.pendingChannel = std::int16_t(channel);
        auto* dialog = ThermocoupleTypeDialog::open(harness.state, harness.messages, &harness.screen);
        dialog->setChannelCaption(channel);
        dialog->preselectFromLabel(label);
        harness.opened(dialog);
        QCOMPARE(harness.control<QGroupBox>(QStringLiteral("Frame1"))->title(), caption);

        harness.click(QStringLiteral("Command1"));

        QCOMPARE(harness.stagedFrame(), frame);
        // The merged word must be left in the shared state as well as in the frame.
        QCOMPARE(harness.state.newThermocoupleWord, word);
        QVERIFY(harness.screen.isEnabled());
    }
};

QTEST_MAIN(ChoiceDialogsTest)
#include "tst_choicedialogs.moc"
