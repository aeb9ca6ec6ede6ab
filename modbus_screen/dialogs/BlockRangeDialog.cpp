/*
 * Asks for the start and count of a multiple write and passes them on through the shared state.
 * The opener fills the boxes with setBoxes; confirm then checks the block against the marked
 * window's current texts, records it, opens the row dialog for the kind and closes this one.
 * handingOver_ tells unload whether the multiple write goes on in the row dialog or ends here.
 */
#include "BlockRangeDialog.h"

#include "MultipleCoilDialog.h"
#include "MultipleRegisterDialog.h"
#include "MultipleWrite.h"

#include "core/Codecs.h"
#include "dialogs/KeyFilterEdit.h"
#include "platform/DesignFont.h"

#include <QEvent>

#include <array>
#include <QLabel>
#include <QPushButton>

namespace {

QString captionOf(BlockRangeDialog::Kind kind)
{
    return kind == BlockRangeDialog::Kind::Coils ? QStringLiteral("15:写多个继电器")
                                                 : QStringLiteral("16:写多个寄存器");
}

}  // namespace

BlockRangeDialog* BlockRangeDialog::open(SharedState& state, Messages& messages, ModbusScreenView& view, Kind kind)
{
    return shownOverScreen(new BlockRangeDialog(state, messages, view, kind));
}

BlockRangeDialog::BlockRangeDialog(SharedState& state, Messages& messages, ModbusScreenView& view, Kind kind)
    : ModbusWriteDialog(state, messages, view, QStringLiteral("Form1516"), captionOf(kind), 3675, 2850), kind_(kind)
{
    // It opens the row dialog over itself, so the activation going there must not close it.
    setClosesOnDeactivation(false);
    setTaskBarEntry(false);
    setFont(sansSerif(8.25));

    const QFont boxFont = sansSerif(9.75);
    // Captions stand 75 units below the top of their box: the box at 405 has its caption at 480.
    const auto label = [&](const char* name, const QString& text, int left, int boxTop) {
        auto* caption = addControl<QLabel>(this, QString::fromLatin1(name), text, {left, boxTop + 75});
        caption->setFont(boxFont);
        caption->adjustSize();
    };
    label("Label1", QStringLiteral("站号"), 1080, 405);
    label("Label2", QStringLiteral("寄存器地址"), 480, 885);
    label("Label3", QStringLiteral("寄存器个数"), 480, 1365);

    Text1_ = addControl<QLineEdit>(this, QStringLiteral("Text1"), QStringLiteral("1"), {1680, 405, 1095, 375});
    // For display only: the base class takes a request's station from the screen's own station
    // box, so editing this text would change nothing.
    Text1_->setReadOnly(true);
    Text1_->setMaxLength(3);
    Text2_ = addControl<KeyFilterEdit>(this, QStringLiteral("Text2"), QStringLiteral("1"), {1680, 885, 1095, 375});
    Text2_->setTypedInput(QStringLiteral("0123456789"), 5);
    Text3_ = addControl<KeyFilterEdit>(this, QStringLiteral("Text3"), QStringLiteral("1"), {1680, 1365, 1095, 375});
    Text3_->setTypedInput(QStringLiteral("0123456789"), 2);
    // Routes the count box's key events through eventFilter below, which corrects the count while
    // it is being typed.
    Text3_->installEventFilter(this);
    for (KeyFilterEdit* box : {Text2_, Text3_})
        box->setSelectsAllOnFocus(false);
    // The casts give the braced list one element type, without which the loop does not compile.
    for (QLineEdit* box : {Text1_, static_cast<QLineEdit*>(Text2_), static_cast<QLineEdit*>(Text3_)})
        box->setFont(boxFont);

    auto* CmdOK = addControl<QPushButton>(this, QStringLiteral("CmdOK"), QStringLiteral("确定"), {840, 2160, 855, 360});
    auto* Cmdqx = addControl<QPushButton>(this, QStringLiteral("Cmdqx"), QStringLiteral("取消"), {2040, 2160, 855, 360});
    // Enter in a box is dropped, and no button answers it.
    for (QPushButton* button : {CmdOK, Cmdqx})
        button->setAutoDefault(false);
    connect(CmdOK, &QPushButton::clicked, this, &BlockRangeDialog::confirm);
    connect(Cmdqx, &QPushButton::clicked, this, [this] {
        // With the flag down, unload clears the marks and so ends the multiple write.
        handingOver_ = false;
        close();
    });
}

void BlockRangeDialog::setBoxes(const QString& station, const QString& start, const QString& length)
{
    Text1_->setText(station);
    Text2_->setText(start);
    Text3_->setText(length);
}

bool BlockRangeDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Waits for the release because at the key press the box does not yet hold the new digit. The
    // event still goes on to the base class.
    if (watched == Text3_ && event->type() == QEvent::KeyRelease)
        correctCount();
    return ModbusWriteDialog::eventFilter(watched, event);
}

void BlockRangeDialog::correctCount()
{
    const Expected<double> count = LeadingNumber(Text3_->text());
    // An emptied box is left alone, so the operator can delete the count and type another; confirm
    // refuses it if it stays empty.
    if (!count)
        return;
    if (*count > MaxWindowLength)
        Text3_->setText(QString::number(MaxWindowLength));
    else if (*count == 0)
        Text3_->setText(QStringLiteral("1"));
}

void BlockRangeDialog::confirm()
{
    // Without polling the row dialog could stage nothing: refused, like a
    // block that does not fit, with the dialog left open.
    if (!screenStillPolls())
        return;
    // Without a marked window there is nothing to write into. The dialog closes with handingOver_
    // still false, so unload cleans up.
    const std::optional<int> window = multiWriteWindow(state_);
    if (!window) {
        close();
        return;
    }
    // The boxes hold what the operator typed through their filters, or the
    // window's texts as the opener copied them.
    std::array<double, 4> numbers{};
    // The order matters, as the entries are used by index below: window start, window length,
    // block start, block count. The first two are read from the screen now, not from the texts
    // copied at opening.
    const std::array<QString, 4> texts{view_.startText(*window), view_.lengthText(*window), Text2_->text(),
                                       Text3_->text()};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Expected<double> number = LeadingNumber(texts[i]);
        if (!number)
            return showMessage(errorMessageText(number.failure()));
        numbers[i] = *number;
    }
    const AddressBlock block{numbers[2], numbers[3]};
    const BlockCheck check = checkWriteBlock({numbers[0], numbers[1]}, block);
    if (check != BlockCheck::Fits)
        return showMessage(blockCheckMessage(check));
    // Both conversions are checked before the shared state is touched, so a refused block leaves
    // the earlier values in place and the dialog open.
    const Expected<std::int32_t> first = roundToInt32(block.first);
    const Expected<std::uint8_t> count = roundToByte(block.count);
    if (!first || !count)
        return showMessage(errorMessageText(overflowFailure()));

    // Recorded before the row dialog opens, since its open call receives the block only by way of
    // state_.
    state_.pendingAddress = *first;
    state_.multiWriteCount = *count;
    // Must be set before close(), or unload would clear the marks the row dialog still needs.
    handingOver_ = true;
    if (kind_ == Kind::Coils)
        MultipleCoilDialog::open(state_, messages(), view_);
    else
        MultipleRegisterDialog::open(state_, messages(), view_);
    close();
}

// A hand-over skips the base class's unload as well as the clearing of the marks.
void BlockRangeDialog::unload()
{
    // After a hand-over the row dialog ends the multiple write.
    if (handingOver_)
        return;
    clearMultiWriteMarks(state_);
    ModbusWriteDialog::unload();
}
