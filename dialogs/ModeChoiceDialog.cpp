#include "ModeChoiceDialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

ModeChoiceDialog::ModeChoiceDialog(SharedState& state, Messages& messages, const Design& design)
    : WriteDialog(state, messages, design.objectName, QStringLiteral("设置"), design.width, design.height),
      choice_(new QButtonGroup(this))
{
    Label1_ = addControl<QLabel>(this, QStringLiteral("Label1"), design.prompt, design.Label1);
    choice_->addButton(addControl<QRadioButton>(this, QStringLiteral("Optu"), voltageText(), design.Optu),
                       ChannelModeVoltage);
    choice_->addButton(addControl<QRadioButton>(this, QStringLiteral("Opti"), currentText(), design.Opti),
                       ChannelModeCurrent);

    auto* UIxiugai = addControl<QPushButton>(this, QStringLiteral("UIxiugai"), QStringLiteral("修改"),
                                             design.UIxiugai);
    UIxiugai->setDefault(true);
    auto* Command1 = addControl<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("取消"),
                                             design.Command1);
    connect(UIxiugai, &QPushButton::clicked, this, &ModeChoiceDialog::commitChoice);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void ModeChoiceDialog::setPrompt(const QString& text)
{
    Label1_->setText(text);
}
