#include "ChannelModeDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

constexpr int ChannelsPerRegister = 16;
constexpr int Channels = 2 * ChannelsPerRegister;

}  // namespace

ChannelModeDialog* ChannelModeDialog::open(SharedState& state, Messages& messages, QWidget* owner)
{
    return shownOver(new ChannelModeDialog(state, messages), owner);
}

ChannelModeDialog::ChannelModeDialog(SharedState& state, Messages& messages)
    : ModeChoiceDialog(state, messages,
                       {QStringLiteral("UIpeizhi"), 3180, 1965, QStringLiteral("第1路AI设置"),
                        {720, 120, 1815, 255}, {600, 480}, {1680, 480}, {480, 1200, 735, 375},
                        {1680, 1200, 735, 375}})
{
}

void ChannelModeDialog::preselectFromLabel(const QString& labelText)
{
    if (labelText == currentText())
        choice_->button(ChannelModeCurrent)->setChecked(true);
    else if (labelText == voltageText())
        choice_->button(ChannelModeVoltage)->setChecked(true);
}

void ChannelModeDialog::commitChoice()
{
    // With no mode chosen there is no bit to change, and writing the register
    // anyway would set every channel of it from nothing.
    if (choice_->checkedId() == -1)
        return;
    commit([this] { return buildModeWrite(); });
}

Expected<Bytes> ChannelModeDialog::buildModeWrite() const
{
    const int channel = state_.pendingChannel;
    if (channel < 0 || channel >= Channels)
        return overflowFailure();
    const auto& bytes = state_.channelModeBytes;
    const int high = channel < ChannelsPerRegister ? 0 : 2;
    const std::int32_t word = bytes[high] * 256 + bytes[high + 1];
    const std::int32_t bit = 1 << (channel % ChannelsPerRegister);
    return writeSingleRegister(choice_->checkedId() == ChannelModeVoltage ? word | bit : word & ~bit);
}
