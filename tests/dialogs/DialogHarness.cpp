/*
 * Lets a test drive one dialog by control name and see what it leaves in the shared state. The
 * constructor sets the protocol and registers the screen; presetWrite then stores the pending
 * write before the dialog is created and passed to opened. After the clicks, stagedFrame reads the
 * result.
 */
#include "DialogHarness.h"

void MessageBoxStandIn::show(const QString& text)
{
    shown << text;
    QWidget box;
    box.setWindowTitle(text);
    box.show();
    box.activateWindow();
    if (!QTest::qWaitForWindowActive(&box))
        throw std::runtime_error("the message box did not become the active window");
    if (whileShown)
        whileShown();
}

DialogHarness::DialogHarness(bool rtu, const QString& screenKey) : screenKey_(screenKey)
{
    state.protocolIsRtu = rtu ? True16 : False16;
    state.deviceKey = screenKey;
    state.openScreens.add(screenKey, [this] { screen.setEnabled(true); }, [this] { return polling; });
    screen.setObjectName(QStringLiteral("screen"));
    screen.setGeometry(100, 100, 800, 600);
    screen.show();
}

DialogHarness::~DialogHarness()
{
    // dialog_ is a QPointer, so it is null if the dialog is already gone and the delete does
    // nothing. The screen stays registered until the dialog has been destroyed.
    delete dialog_;
    state.openScreens.remove(screenKey_);
}

void DialogHarness::presetWrite(std::int32_t address, std::uint8_t resumeStep, std::uint8_t station)
{
    state.pendingStation = station;
    state.pendingAddress = address;
    state.resumeStepPreset = resumeStep;
}

void DialogHarness::click(const QString& name) const
{
    QTest::mouseClick(control(name), Qt::LeftButton);
}

void DialogHarness::type(const QString& name, const QString& keys) const
{
    QTest::keyClicks(control<QWidget>(name), keys);
}

QString DialogHarness::stagedFrame() const
{
    // requestFrame counts as staged just while pollStep is StagedWriteStep; otherwise the result
    // is empty.
    return state.pollStep == StagedWriteStep ? hexText(state.requestFrame) : QString();
}

QString hexText(const Bytes& bytes)
{
    QStringList parts;
    for (const std::uint8_t byte : bytes)
        parts << QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(u' ');
}
