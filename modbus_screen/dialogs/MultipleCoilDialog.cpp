/*
 * Offers an OFF/ON pair for each coil of a multiple write and builds the request from the choices.
 * The rows are all created up front; presetRow sets one from the lamp on the screen, and later
 * clicks update state_.coilWriteStates. buildRequest reads that shared array, not the buttons, so
 * the two must stay in step.
 */
#include "MultipleCoilDialog.h"

#include "MultipleWrite.h"

#include "core/Codecs.h"
#include "frame/ControlSink.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Built on the first call and kept for the program's life, so the returned reference stays valid.
const RowWriteDialog::Design& design()
{
    static const RowWriteDialog::Design form15{
        QStringLiteral("Form15"), QStringLiteral("15：写多个继电器"), 4515, 4125,
        {240, 120, 3975, 3375}, {3720, 118, 255, 3255}, {840, 3600, 990, 360}, {2280, 3600, 990, 360}, 400};
    return form15;
}

constexpr int RowTop = 100;

}  // namespace

MultipleCoilDialog* MultipleCoilDialog::open(SharedState& state, Messages& messages, ModbusScreenView& view)
{
    return openPrepared(new MultipleCoilDialog(state, messages, view));
}

MultipleCoilDialog::MultipleCoilDialog(SharedState& state, Messages& messages, ModbusScreenView& view)
    : RowWriteDialog(state, messages, view, design())
{
    for (int i = 0; i < MaxWindowLength; ++i) {
        // Each row is a container of its own, so its two options are one exclusive pair.
        auto* frame = new QWidget(rowArea());
        placeControl(frame, element(QStringLiteral("Framejdq"), i), {480, RowTop, 2655, 400});
        Row row{addControl<QLabel>(frame, element(QStringLiteral("Labeljdq"), i), QStringLiteral("00001"),
                                   {240, 120}),
                addControl<QRadioButton>(frame, element(QStringLiteral("Optoff"), i), QStringLiteral("OFF"),
                                         {1080, 120, 615, 255}),
                addControl<QRadioButton>(frame, element(QStringLiteral("Opton"), i), QStringLiteral("ON"),
                                         {1800, 120, 615, 255})};
        // Listening to ON alone is enough: the pair is exclusive, so choosing OFF unchecks ON and
        // stores False16.
        connect(row.on, &QRadioButton::toggled, this,
                [this, i](bool on) { state_.coilWriteStates[i] = on ? True16 : False16; });
        rows_.push_back(row);
        addRow({{frame, RowTop}});
    }
}

void MultipleCoilDialog::presetRow(int row, int window, int cell)
{
    const bool on = view_.lampLit(window, cell);
    // Stored directly because toggled fires only on a change: for an unlit lamp on a fresh row, ON
    // is already unchecked and would report nothing.
    state_.coilWriteStates[row] = on ? True16 : False16;
    // Rows count from the block's start, not the window's: with first address 10, row 3 is coil
    // 13.
    rows_[row].number->setText(rowNumberText(firstAddress() + row));
    (on ? rows_[row].on : rows_[row].off)->setChecked(true);
}

Expected<Bytes> MultipleCoilDialog::buildRequest() const
{
    const Expected<std::uint8_t> unit = station();
    if (!unit)
        return unit.failure();
    std::vector<bool> states;
    // Only the block's rows are sent, in address order; entries past rowCount() are ignored.
    for (int i = 0; i < rowCount(); ++i)
        states.push_back(BoolToBit(state_.coilWriteStates[i]) != 0);
    return coilBlockRequest(wireForm(), *unit, firstAddress(), states);
}
