#include "ThermocoupleTypeDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

// Type code i + 1 for option i; code 0 is no thermocouple.
constexpr std::array<char, 8> TypeLetters{'K', 'J', 'T', 'E', 'R', 'S', 'B', 'N'};
constexpr int OptionsPerRow = 4;
constexpr int ChannelsPerRegister = 4;
constexpr int Channels = 16;
constexpr int BitsPerChannel = 4;

}  // namespace

ThermocoupleTypeDialog* ThermocoupleTypeDialog::open(SharedState& state, Messages& messages, QWidget* owner)
{
    return shownOver(new ThermocoupleTypeDialog(state, messages), owner);
}

ThermocoupleTypeDialog::ThermocoupleTypeDialog(SharedState& state, Messages& messages)
    : WriteDialog(state, messages, QStringLiteral("Formrdoxz"), QStringLiteral("热电偶型号设置"), 4695, 2355),
      type_(new QButtonGroup(this))
{
    Frame1_ = addControl<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Frame1"),
                                    {240, 120, 4215, 1335});
    for (int i = 0; i < int(TypeLetters.size()); ++i) {
        const Place place{240 + 960 * (i % OptionsPerRow), i < OptionsPerRow ? 360 : 840};
        type_->addButton(addControl<QRadioButton>(Frame1_, QStringLiteral("Optrdoxh(%1)").arg(i),
                                                  QChar::fromLatin1(TypeLetters[i]) + QStringLiteral("型"),
                                                  place),
                         i);
    }

    auto* Command1 = addControl<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("修改"),
                                             {720, 1680, 1095, 495});
    Command1->setDefault(true);
    auto* Command2 = addControl<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("取消"),
                                             {2520, 1680, 1095, 495});
    connect(Command1, &QPushButton::clicked, this, [this] { commit([this] { return buildTypeWrite(); }); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void ThermocoupleTypeDialog::setChannelCaption(int channel)
{
    Frame1_->setTitle(QStringLiteral("第%1路热电偶设置").arg(channel));
}

void ThermocoupleTypeDialog::preselectFromLabel(const QString& labelText)
{
    for (int i = 0; i < int(TypeLetters.size()); ++i) {
        if (labelText == QChar::fromLatin1(TypeLetters[i]))
            type_->button(i)->setChecked(true);
    }
}

Expected<Bytes> ThermocoupleTypeDialog::buildTypeWrite()
{
    const int channel = state_.pendingChannel;
    if (channel < 0 || channel >= Channels)
        return overflowFailure();
    const std::int32_t code = type_->checkedId() + 1;  // none selected: -1 + 1
    const int shift = BitsPerChannel * (channel % ChannelsPerRegister);
    const std::int32_t word = state_.thermocoupleTypeWords[channel / ChannelsPerRegister];
    state_.newThermocoupleWord = (word & ~(0xF << shift)) | (code << shift);
    return writeSingleRegister(state_.newThermocoupleWord);
}
