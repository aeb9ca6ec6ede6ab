#include "RegisterWriteDialog.h"

#include "KeyFilterEdit.h"

#include "core/Codecs.h"
#include "platform/DesignFont.h"

#include <QLabel>
#include <QPushButton>

namespace {

struct TypedInput {
    QString accepted;
    int mostTyped;
};

// A format the program does not know reads like decimal.
TypedInput typedInputFor(std::uint8_t format)
{
    switch (format) {
    case EditFormatHex:
        return {QStringLiteral("0123456789ABCDEFabcdef"), 4};
    case EditFormatFloat:
        return {QStringLiteral("0123456789.E-"), 20};
    default:
        return {QStringLiteral("0123456789-"), 6};
    }
}

}  // namespace

RegisterWriteDialog* RegisterWriteDialog::open(SharedState& state, Messages& messages, QWidget* owner)
{
    return shownOver(new RegisterWriteDialog(state, messages), owner);
}

RegisterWriteDialog::RegisterWriteDialog(SharedState& state, Messages& messages)
    : WriteDialog(state, messages, QStringLiteral("formxiugaidg"), QStringLiteral("修改单个寄存器"), 3780, 1995),
      format_(state.editValueFormat)
{
    setFont(sansSerif(12));

    Label1_ = addControl<QLabel>(this, QStringLiteral("Label1"), QString(), {360, 375, 1200, 255});
    Label1_->setFont(sansSerif(9.75));

    Text1_ = addControl<KeyFilterEdit>(this, QStringLiteral("Text1"), QString(), {1560, 360, 1815, 375});
    const TypedInput input = typedInputFor(format_);
    Text1_->setTypedInput(input.accepted, input.mostTyped);
    Text1_->setFocus();
    connect(Text1_, &KeyFilterEdit::enterPressed, this, &RegisterWriteDialog::commitValue);

    auto* cmdxiugai = addControl<QPushButton>(this, QStringLiteral("cmdxiugai"), QStringLiteral("修改"),
                                              {720, 1200, 1095, 495});
    auto* Cmdqx = addControl<QPushButton>(this, QStringLiteral("Cmdqx"), QStringLiteral("取消"),
                                          {2040, 1200, 1095, 495});
    for (QPushButton* button : {cmdxiugai, Cmdqx}) {
        // Enter belongs to the text box; neither button answers it.
        button->setAutoDefault(false);
        button->setFont(sansSerif(8.25));
    }
    connect(cmdxiugai, &QPushButton::clicked, this, &RegisterWriteDialog::commitValue);
    connect(Cmdqx, &QPushButton::clicked, this, &QWidget::close);
}

void RegisterWriteDialog::setPrompt(const QString& text)
{
    Label1_->setText(text);
}

void RegisterWriteDialog::setValueText(const QString& text)
{
    Text1_->setText(text);
}

void RegisterWriteDialog::commitValue()
{
    commit([this] { return format_ == EditFormatFloat ? buildFloatWrite() : buildRegisterWrite(); });
}

Expected<Bytes> RegisterWriteDialog::buildRegisterWrite()
{
    const Expected<std::int32_t> number = typedRegisterNumber(Text1_->text(), format_ == EditFormatHex);
    if (!number)
        return number.failure();
    state_.pendingValue = *number;
    const Expected<std::uint16_t> word = registerWord(*number);
    if (!word)
        return word.failure();
    return writeSingleRegister(*word);
}

Expected<Bytes> RegisterWriteDialog::buildFloatWrite()
{
    const Expected<QString> digits = SingleTextToHex(Text1_->text());
    if (!digits)
        return digits.failure();
    state_.floatHexText = (QStringLiteral("00000000") + *digits).right(8);
    // The controllers keep a float low half first, each register high byte first.
    const auto half = [this](int first) {
        return static_cast<std::uint16_t>(state_.floatHexText.mid(first, 4).toUInt(nullptr, 16));
    };
    return writeRegisters({half(4), half(0)});
}

void RegisterWriteDialog::unload()
{
    WriteDialog::unload();
    state_.editValueFormat = EditFormatDecimal;
}
