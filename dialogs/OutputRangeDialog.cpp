#include "OutputRangeDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>

OutputRangeDialog* OutputRangeDialog::open(SharedState& state, Messages& messages, QWidget* owner)
{
    return shownOver(new OutputRangeDialog(state, messages), owner);
}

OutputRangeDialog::OutputRangeDialog(SharedState& state, Messages& messages)
    : ModeChoiceDialog(state, messages,
                       {QStringLiteral("AOpeizhi"), 2640, 1710, QStringLiteral("第1路A0设置"),
                        {480, 120, 1815, 255}, {360, 480}, {1320, 480}, {360, 1080, 735, 375},
                        {1440, 1080, 735, 375}})
{
    setTaskBarEntry(false);
}

void OutputRangeDialog::preselectFromLabel(const QString& labelText)
{
    choice_->button(labelText == voltageText() ? ChannelModeVoltage : ChannelModeCurrent)->setChecked(true);
}

void OutputRangeDialog::commitChoice()
{
    commit([this] {
        return writeSingleRegister(choice_->checkedId() == ChannelModeVoltage ? ChannelModeVoltage
                                                                              : ChannelModeCurrent);
    });
}
