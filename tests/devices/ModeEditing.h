#pragma once

// What the suites of the models with mode and type words share: reply data
// by register, the channel-mode or type dialog an editor opened, and the
// request a staged register write must be.

#include "tests/support/Hex.h"
#include "tests/support/ScreenFixture.h"

#include <QGroupBox>
#include <QRadioButton>

#include <initializer_list>
#include <utility>

// `count` registers of read data, zero but for (index, value) pairs.
inline Bytes registerData(int count, std::initializer_list<std::pair<int, std::uint16_t>> words)
{
    Bytes data(2 * count, 0);
    for (const auto& [index, value] : words) {
        data[2 * index] = std::uint8_t(value >> 8);
        data[2 * index + 1] = std::uint8_t(value & 0xFF);
    }
    return data;
}

// Write single register, as the controller must receive it from station 1;
// over TCP with the transaction id of the last request sent.
inline Bytes registerWrite(const ScreenFixture& f, std::uint16_t address, std::uint16_t value)
{
    const Bytes pdu{6, std::uint8_t(address >> 8), std::uint8_t(address & 0xFF), std::uint8_t(value >> 8),
                    std::uint8_t(value & 0xFF)};
    if (f.state.isRtu()) {
        Bytes frame{1};
        frame.insert(frame.end(), pdu.begin(), pdu.end());
        return withCrc(frame);
    }
    Bytes frame{0, 0, 0, 0, 0, 6, 1};
    frame.insert(frame.end(), pdu.begin(), pdu.end());
    return withTransactionId(frame, f.lastTransactionId());
}

// The last request sent is, byte for byte, `rtuHex` or `tcpHex` (the latter
// with zeros where the transaction id goes).
inline void expectLastRequest(const ScreenFixture& f, const char* rtuHex, const char* tcpHex)
{
    const Bytes expected =
        f.state.isRtu() ? bytesOf(rtuHex) : withTransactionId(bytesOf(tcpHex), f.lastTransactionId());
    QCOMPARE(hexOf(f.lastRequest()), hexOf(expected));
}

// The channel-mode dialog `UIpeizhi` as its opener left it.
struct ModeDialog {
    QWidget* window = visibleWindow("UIpeizhi");

    QString prompt() const { return window->findChild<QLabel*>(QStringLiteral("Label1"))->text(); }
    bool checked(const char* option) const
    {
        return window->findChild<QRadioButton*>(QString::fromLatin1(option))->isChecked();
    }
    // "Optu" (电压) or "Opti" (电流), then "修改".
    void commit(const char* option) const
    {
        QTest::mouseClick(window->findChild<QRadioButton*>(QString::fromLatin1(option)), Qt::LeftButton);
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("UIxiugai")), Qt::LeftButton);
    }
};

// The thermocouple-type dialog `Formrdoxz` as its opener left it.
struct TypeDialog {
    QWidget* window = visibleWindow("Formrdoxz");

    QRadioButton* option(int index) const
    {
        return window->findChild<QRadioButton*>(element(QStringLiteral("Optrdoxh"), index));
    }
    QString frameCaption() const { return window->findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(); }
    // The index of the option selected; -1: none.
    int checked() const
    {
        for (int i = 0; i < 8; ++i) {
            if (option(i)->isChecked())
                return i;
        }
        return -1;
    }
    // Optrdoxh(index), unless -1, then "修改".
    void commit(int index) const
    {
        if (index >= 0)
            QTest::mouseClick(option(index), Qt::LeftButton);
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton);
    }
};

// What a mode editor must have left: the dialog's prompt and preselected
// option ("Optu", "Opti" or none), and the presets of its write.
struct ModeEditorPresets {
    QString prompt;
    const char* preselected;
    int address;
    int channel;
};

inline void expectModeEditor(const ScreenFixture& f, const ModeDialog& dialog, const ModeEditorPresets& presets)
{
    QVERIFY(dialog.window);
    QVERIFY(!f.screen->isEnabled());
    QCOMPARE(dialog.prompt(), presets.prompt);
    for (const char* option : {"Optu", "Opti"})
        QCOMPARE(dialog.checked(option), presets.preselected && qstrcmp(presets.preselected, option) == 0);
    QCOMPARE(f.state.pendingAddress, presets.address);
    QCOMPARE(int(f.state.pendingChannel), presets.channel);
    QCOMPARE(int(f.state.resumeStepPreset), PortConfigStep - 1);
}

// The next tick sends the staged write of `value` to `address`; the tick
// after it reads `readBackStep`.
inline void expectWriteReadBack(ScreenFixture& f, std::uint16_t address, std::uint16_t value, int readBackStep)
{
    f.sendTick();
    QCOMPARE(hexOf(f.lastRequest()), hexOf(registerWrite(f, address, value)));
    f.sendTick();
    QCOMPARE(int(f.state.stepInFlight), readBackStep);
}

inline const QString NotReadYet = QStringLiteral("尚未读取当前设置，请连接并等待数据刷新后再修改");

inline constexpr const char* WriteDialogNames[] = {"UIpeizhi", "Formrdoxz", "formxiugaidg", "Formbps"};

// The write dialog an editor opened, if any.
inline QWidget* openWriteDialog()
{
    for (const char* name : WriteDialogNames) {
        if (QWidget* dialog = visibleWindow(name))
            return dialog;
    }
    return nullptr;
}

// Closes every write dialog an editor left open.
inline void closeWriteDialogs()
{
    for (const char* name : WriteDialogNames) {
        if (QWidget* dialog = visibleWindow(name))
            dialog->close();
    }
}

// Declared after the fixture, it closes the dialogs a test left open (a
// failed check included) while the fixture's state still lives.
struct DialogsClosedAtEnd {
    DialogsClosedAtEnd() = default;
    DialogsClosedAtEnd(const DialogsClosedAtEnd&) = delete;
    ~DialogsClosedAtEnd() { closeWriteDialogs(); }
};

// Closes the fixture's screen and enters `model` from the launcher, in the
// same run: the shared state stays, the new screen starts from its design.
inline void enterInSameRun(ScreenFixture& f, const ModelDescriptor& model)
{
    f.screen->close();
    QTRY_VERIFY(!f.screen);
    f.state.deviceKey = model.name + QStringLiteral("PLC");
    f.state.pollStep = f.state.stepInFlight = f.state.resumeStepPreset = 0;
    f.screen = new DeviceScreen(f.state, f.platform, model);
    f.screen->show();
}
