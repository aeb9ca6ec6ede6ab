#include "SingleCoilDialog.h"

#include "platform/DesignFont.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

SingleCoilDialog* SingleCoilDialog::open(SharedState& state, Messages& messages, ModbusScreenView& view)
{
    return shownOverScreen(new SingleCoilDialog(state, messages, view));
}

SingleCoilDialog::SingleCoilDialog(SharedState& state, Messages& messages, ModbusScreenView& view)
    : ModbusWriteDialog(state, messages, view, QStringLiteral("Formdoxg"), QStringLiteral("修改DO输出"), 3060, 1725)
{
    setFont(sansSerif(9));
    OptON_ = addControl<QRadioButton>(this, QStringLiteral("OptON"), QStringLiteral("ON"), {480, 240, 975, 495});
    OptOFF_ = addControl<QRadioButton>(this, QStringLiteral("OptOFF"), QStringLiteral("OFF"), {1800, 240, 855, 495});
    // One group, nothing selected until the opener preselects.
    auto* group = new QButtonGroup(this);
    group->addButton(OptON_);
    group->addButton(OptOFF_);

    auto* cmdxg = addControl<QPushButton>(this, QStringLiteral("cmdxg"), QStringLiteral("确定"), {360, 960, 975, 495});
    cmdxg->setDefault(true);
    auto* xmdqx = addControl<QPushButton>(this, QStringLiteral("xmdqx"), QStringLiteral("取消"),
                                          {1680, 960, 975, 495});
    connect(cmdxg, &QPushButton::clicked, this, [this] { commit([this] { return buildCoilWrite(); }); });
    connect(xmdqx, &QPushButton::clicked, this, &QWidget::close);
}

void SingleCoilDialog::preselect(bool on)
{
    (on ? OptON_ : OptOFF_)->setChecked(true);
}

Expected<Bytes> SingleCoilDialog::buildCoilWrite() const
{
    // An address beyond 16 bits can only come from a start box changed
    // without its corrections; it is refused like a register dialog's.
    if (state_.pendingAddress < 0 || state_.pendingAddress > 0xFFFF)
        return overflowFailure();
    // Over TCP a single write goes to unit 1 whatever the station box holds.
    std::uint8_t unit = 0;
    if (wireForm() == WireForm::Rtu) {
        const Expected<std::uint8_t> parsed = station();
        if (!parsed)
            return parsed.failure();
        unit = *parsed;
    }
    return buildWriteSingleCoil(wireForm(), unit, static_cast<std::uint16_t>(state_.pendingAddress),
                                OptON_->isChecked());
}
