#include "RowWriteDialog.h"

#include "MultipleWrite.h"

#include "core/Codecs.h"
#include "platform/DesignFont.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QPushButton>
#include <QScrollBar>

namespace {

constexpr int RowsInView = 8;

}  // namespace

RowWriteDialog::RowWriteDialog(SharedState& state, Messages& messages, ModbusScreenView& view,
                               const Design& design)
    : ModbusWriteDialog(state, messages, view, design.objectName, design.caption, design.width, design.height),
      rowPitch_(design.rowPitch)
{
    // Unlike the single writes, these stay open when the operator turns elsewhere.
    setClosesOnDeactivation(false);
    setTaskBarEntry(false);
    setFont(sansSerif(8.25));

    rowArea_ = addControl<QGroupBox>(this, QStringLiteral("rowArea"), QString(), design.rowArea);
    VScroll1_ = new QScrollBar(Qt::Vertical, rowArea_);
    placeControl(VScroll1_, QStringLiteral("VScroll1"), design.scrollBar);
    VScroll1_->setEnabled(false);
    connect(VScroll1_, &QScrollBar::valueChanged, this, &RowWriteDialog::showRowsFrom);

    auto* Command1 = addControl<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("确定"), design.confirm);
    auto* Command2 = addControl<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("取消"), design.cancel);
    // Enter in a value box must not write the block: no button answers it.
    for (QPushButton* button : {Command1, Command2})
        button->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { commit([this] { return buildRequest(); }); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void RowWriteDialog::addRow(std::vector<RowControl> controls)
{
    rows_.push_back(std::move(controls));
}

bool RowWriteDialog::prepareRows()
{
    first_ = state_.pendingAddress;
    count_ = state_.multiWriteCount;
    showRowsFrom(0);

    const std::optional<int> window = multiWriteWindow(state_);
    const Expected<std::vector<int>> cells = window ? blockCells(*window) : subscriptOutOfRangeFailure();
    if (!cells) {
        // The dialog never shows: its close runs at once.
        showMessage(cells.failure().description);
        unload();
        deleteLater();
        return false;
    }
    for (int i = 0; i < count_; ++i)
        presetRow(i, *window, cells.value()[i]);

    if (count_ > RowsInView) {
        VScroll1_->setRange(0, count_ - RowsInView);
        VScroll1_->setPageStep(RowsInView);
        VScroll1_->setEnabled(true);
    }
    return true;
}

Expected<std::vector<int>> RowWriteDialog::blockCells(int window) const
{
    const Expected<double> start = LeadingNumber(view_.startText(window));
    if (!start)
        return start.failure();
    const Expected<std::int32_t> rounded = roundToInt32(*start);
    if (!rounded)
        return rounded.failure();
    return presetCells(first_, *rounded, count_);
}

void RowWriteDialog::showRowsFrom(int firstInView)
{
    const int inView = std::min(count_, RowsInView);
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const bool shown = i >= firstInView && i < firstInView + inView;
        for (const auto& [control, top] : rows_[i]) {
            if (shown)
                control->move(control->x(), twips(top + rowPitch_ * (i - firstInView)));
            control->setVisible(shown);
        }
    }
}

void RowWriteDialog::unload()
{
    clearMultiWriteMarks(state_);
    ModbusWriteDialog::unload();
}
