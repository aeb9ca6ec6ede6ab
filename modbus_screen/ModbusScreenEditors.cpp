// The screen's writes: the double-click editors of the cells, which open the
// single-coil dialog, the register dialog or the range dialog of a multiple
// write, and what those dialogs read of the screen.

#include "ModbusScreen.h"

#include "core/Codecs.h"
#include "dialogs/RegisterWriteDialog.h"
#include "frame/ScreenWidgets.h"
#include "modbus_screen/dialogs/BlockRangeDialog.h"
#include "modbus_screen/dialogs/MultipleWrite.h"
#include "modbus_screen/dialogs/SingleCoilDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

const QString HoldingRegisterEntry = QStringLiteral("03保持寄存器");

}  // namespace

void ModbusScreen::connectEditors()
{
    connect(this, &ModbusScreen::coilCellDoubleClicked, this, &ModbusScreen::coilEditor);
    connect(this, &ModbusScreen::valueCellDoubleClicked, this, &ModbusScreen::registerEditor);
}

bool ModbusScreen::writeMayStart(std::uint8_t& station)
{
    if (!link_->acceptsWrite())
        return false;
    // A text that begins with no number would be station 0, the broadcast.
    const auto parsed = writeStationFromText(TextID_->text());
    if (!parsed) {
        showMessage(errorMessageText(parsed.failure()));
        return false;
    }
    station = *parsed;
    return true;
}

void ModbusScreen::coilEditor(int window, int cell)
{
    std::uint8_t station = 0;
    if (!writeMayStart(station))
        return;
    state_.resumeStepPreset = static_cast<std::uint8_t>(window - 1);
    state_.pendingStation = station;
    if (Chk15_->isChecked()) {
        openBlockRange(window, true);
    } else {
        const int start = roundedBoxNumber(startText(window));
        state_.pendingAddress = cell + start - 1;
        auto* dialog = SingleCoilDialog::open(state_, platform_.messages(), *this);
        dialog->setWindowTitle(QStringLiteral("修改第") + QString::number(start + cell) + QStringLiteral("路DO"));
        // The lamp as last read; before the first reply every lamp is black.
        const QColor lamp = pollWindow(window).lamps[cell]->color();
        if (lamp == QColor(Qt::black))
            dialog->preselect(false);
        else if (lamp == BitOnColor)
            dialog->preselect(true);
    }
    setEnabled(false);
}

void ModbusScreen::registerEditor(int window, int cell)
{
    // Only holding registers can be written; input registers' cells take no double-click.
    if (pollWindow(window).functions->currentText() != HoldingRegisterEntry)
        return;
    std::uint8_t station = 0;
    if (!writeMayStart(station))
        return;
    state_.resumeStepPreset = static_cast<std::uint8_t>(window - 1);
    state_.pendingStation = station;
    if (Chk16_->isChecked()) {
        openBlockRange(window, false);
    } else {
        // The register dialog reads its input format when it opens.
        if (Opt16_->isChecked())
            state_.editValueFormat = EditFormatHex;
        else if (Opfuds_->isChecked())
            state_.editValueFormat = EditFormatFloat;
        const int start = roundedBoxNumber(startText(window));
        state_.pendingAddress = cell + start - 1;
        auto* dialog = RegisterWriteDialog::open(state_, platform_.messages(), this);
        dialog->setValueText(registerPresetText(valueText(window, cell), Opt16_->isChecked()));
        dialog->setPrompt(QStringLiteral("寄存器") + QString::number(cell + start));
    }
    setEnabled(false);
}

void ModbusScreen::openBlockRange(int window, bool coils)
{
    auto* dialog = BlockRangeDialog::open(state_, platform_.messages(), *this,
                                          coils ? BlockRangeDialog::Kind::Coils : BlockRangeDialog::Kind::Registers);
    dialog->setBoxes(QString::number(state_.pendingStation), startText(window), lengthText(window));
    state_.multiWriteOpenedBy[window - 1] = True16;
}

bool ModbusScreen::lampLit(int window, int cell) const
{
    return pollWindow(window).lamps[cell]->color() == BitOnColor;
}

QString ModbusScreen::valueText(int window, int cell) const
{
    return pollWindow(window).values[cell]->text();
}

bool ModbusScreen::hexFormat() const
{
    return Opt16_->isChecked();
}
