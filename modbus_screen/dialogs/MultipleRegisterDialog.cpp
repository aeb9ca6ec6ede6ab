#include "MultipleRegisterDialog.h"

#include "MultipleWrite.h"

#include "frame/ControlSink.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const RowWriteDialog::Design& design()
{
    static const RowWriteDialog::Design form16{
        QStringLiteral("Form16"), QStringLiteral("16：写多个寄存器"), 4485, 4095,
        {720, 240, 3255, 3015}, {3000, 120, 255, 2895}, {1080, 3360, 975, 495}, {2520, 3360, 975, 495}, 320};
    return form16;
}

constexpr int LabelTop = 280;
constexpr int BoxTop = 240;

}  // namespace

MultipleRegisterDialog* MultipleRegisterDialog::open(SharedState& state, Messages& messages,
                                                     ModbusScreenView& view)
{
    return openPrepared(new MultipleRegisterDialog(state, messages, view));
}

MultipleRegisterDialog::MultipleRegisterDialog(SharedState& state, Messages& messages, ModbusScreenView& view)
    : RowWriteDialog(state, messages, view, design())
{
    for (int i = 0; i < MaxWindowLength; ++i) {
        Row row{addControl<QLabel>(rowArea(), element(QStringLiteral("Labeljcq"), i), QStringLiteral("99999"),
                                   {480, LabelTop, 600, 285}),
                // Any text: the commit decides what it writes.
                addControl<QLineEdit>(rowArea(), element(QStringLiteral("Textjcq"), i), QStringLiteral("0"),
                                      {1200, BoxTop, 800, 285})};
        rows_.push_back(row);
        addRow({{row.number, LabelTop}, {row.value, BoxTop}});
    }
}

void MultipleRegisterDialog::presetRow(int row, int window, int cell)
{
    state_.registerWriteTexts[row] = registerPresetText(view_.valueText(window, cell), view_.hexFormat());
    rows_[row].number->setText(rowNumberText(firstAddress() + row));
    rows_[row].value->setText(state_.registerWriteTexts[row]);
}

Expected<Bytes> MultipleRegisterDialog::buildRequest() const
{
    const Expected<std::uint8_t> unit = station();
    if (!unit)
        return unit.failure();
    std::vector<QString> texts;
    for (int i = 0; i < rowCount(); ++i)
        texts.push_back(rows_[i].value->text());
    return registerBlockRequest(wireForm(), *unit, firstAddress(), texts, view_.hexFormat());
}
