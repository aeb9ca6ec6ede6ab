#include "SerialSettingsDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

constexpr int BaudOptions = 10;
constexpr int BaudColumnLength = 5;
constexpr std::int32_t BaudCodeMask = 0x000F;
constexpr std::int32_t ParityMask = ~0x0FFF;
// Baud code 0 is the controller's factory setting, 9600.
constexpr int FactoryBaudOption = 5;

struct ParityOption {
    const char* name;
    const char* text;
    int bits;
    int y;
};

}  // namespace

SerialSettingsDialog* SerialSettingsDialog::open(SharedState& state, Messages& messages, QWidget* owner)
{
    return shownOver(new SerialSettingsDialog(state, messages), owner);
}

SerialSettingsDialog::SerialSettingsDialog(SharedState& state, Messages& messages)
    : WriteDialog(state, messages, QStringLiteral("Formbps"), QStringLiteral("波特率设置"), 4680, 3195),
      baud_(new QButtonGroup(this)),
      parity_(new QButtonGroup(this))
{
    auto* Frame1 = addControl<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("波特率选择"),
                                         {0, 120, 2415, 2175});
    const std::array<const char*, BaudOptions> baudTexts{"300",  "600",   "1200",  "2400",  "4800",
                                                         "9600", "19200", "38400", "57600", "115200"};
    for (int i = 0; i < BaudOptions; ++i) {
        const Place place{i < BaudColumnLength ? 240 : 1200, 240 + 360 * (i % BaudColumnLength)};
        baud_->addButton(addControl<QRadioButton>(Frame1, QStringLiteral("Optbps(%1)").arg(i),
                                                  QString::fromLatin1(baudTexts[i]), place),
                         i);
    }

    auto* Frame2 = addControl<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("校验位选择"),
                                         {2520, 120, 2055, 2175});
    const std::array<ParityOption, 3> parities{{{"OptN", "NONE(无校验)", 0x1000, 360},
                                                {"OptO", "ODD(奇校验)", 0x9000, 840},
                                                {"OptE", "EVEN(偶校验)", 0xD000, 1320}}};
    for (const ParityOption& option : parities) {
        parity_->addButton(addControl<QRadioButton>(Frame2, QString::fromLatin1(option.name),
                                                    QString::fromUtf8(option.text), {240, option.y}),
                           option.bits);
    }

    auto* Command1 = addControl<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("修改"),
                                             {1080, 2520, 1095, 495});
    Command1->setDefault(true);
    auto* Command2 = addControl<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("取消"),
                                             {2520, 2520, 1095, 495});
    connect(Command1, &QPushButton::clicked, this, &SerialSettingsDialog::commitSettings);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    preselect(state.serialConfigPreset);
}

void SerialSettingsDialog::setTitle(const QString& text)
{
    setWindowTitle(text);
}

void SerialSettingsDialog::preselect(std::int32_t word)
{
    if (QAbstractButton* parity = parity_->button(word & ParityMask))
        parity->setChecked(true);
    const int baudCode = word & BaudCodeMask;
    if (baudCode == 0)
        baud_->button(FactoryBaudOption)->setChecked(true);
    else if (baudCode <= BaudOptions)
        baud_->button(baudCode - 1)->setChecked(true);
}

void SerialSettingsDialog::commitSettings()
{
    // Parity is asked for first, so with neither chosen only its message shows.
    if (parity_->checkedId() == -1) {
        showMessage(QStringLiteral("请选择校验位"));
        return;
    }
    if (baud_->checkedId() == -1) {
        showMessage(QStringLiteral("请选择波特率"));
        return;
    }
    commit([this] {
        state_.pendingValue = parity_->checkedId() + baud_->checkedId() + 1;
        return writeSingleRegister(state_.pendingValue);
    });
}
