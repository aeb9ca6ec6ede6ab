#pragma once

// Where a window's controls do not hold what they show: two visible controls
// with one parent whose places intersect (a list's arrow under the next list,
// a caption under its box), a list too narrow for its entries, a text wider
// than the room its control draws it in.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace overlaps {

inline QString nameOf(const QWidget* control)
{
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                           : control->objectName();
}

inline void collect(const QWidget* parent, QStringList& found)
{
    QList<const QWidget*> shown;
    for (const QObject* child : parent->children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (control != nullptr && !control->isWindow() && control->isVisible())
            shown << control;
    }
    for (int a = 0; a < shown.size(); ++a) {
        for (int b = a + 1; b < shown.size(); ++b) {
            const QRect common = shown[a]->geometry() & shown[b]->geometry();
            if (!common.isEmpty()) {
                found << QStringLiteral("%1: %2 over %3 by %4 x %5 px")
                             .arg(nameOf(parent), nameOf(shown[a]), nameOf(shown[b]))
                             .arg(common.width())
                             .arg(common.height());
            }
        }
    }
    for (const QWidget* control : shown)
        collect(control, found);
}

}  // namespace overlaps

// Every pair of visible sibling controls in `window` that intersect, named
// "parent: first over second by w x h px", at any depth.
inline QStringList overlappingSiblings(const QWidget* window)
{
    QStringList found;
    overlaps::collect(window, found);
    return found;
}

// Every visible drop-down list in `window` narrower than it asks to be: its
// longest entry and its arrow would not both show.
inline QStringList crampedLists(const QWidget* window)
{
    QStringList found;
    for (const QComboBox* list : window->findChildren<const QComboBox*>()) {
        if (list->isVisible() && list->width() < list->minimumSizeHint().width())
            found << QStringLiteral("%1: %2 px wide, needs %3").arg(list->objectName()).arg(list->width()).arg(
                         list->minimumSizeHint().width());
    }
    return found;
}

namespace overlaps {

// The width the ink of `line` spans in `font`, from where it is drawn: a
// glyph's blank edge, which the font's rounded metrics count in, may fall
// outside a room unseen, but none of its ink may.
inline int inkWidth(const QFont& font, const QString& line)
{
    const QFontMetrics metrics(font);
    const int pad = metrics.height();
    QImage image(metrics.horizontalAdvance(line) + 2 * pad, metrics.height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(pad, metrics.ascent(), line);
    }
    int left = pad;
    int right = pad;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) > 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
        }
    }
    return right - left;
}

// The width the widest line of `text` takes in `control`'s font.
inline int textWidth(const QWidget* control, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, inkWidth(control->font(), line));
    return widest;
}

inline int metric(const QWidget* control, QStyle::PixelMetric which)
{
    QStyleOption option;
    option.initFrom(control);
    return control->style()->pixelMetric(which, &option, control);
}

// The text `control` shows and the width of the room it draws it in; an
// empty text where the control shows none that can be cut.
inline std::pair<QString, int> textAndRoom(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->wordWrap() || label->text().isEmpty())
            return {};
        const int indent = std::max(label->indent(), 0);
        return {label->text(), label->contentsRect().width() - 2 * label->margin() - indent};
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
        return {box->text(), box->width() - metric(box, QStyle::PM_IndicatorWidth)
                                 - metric(box, QStyle::PM_CheckBoxLabelSpacing)};
    }
    if (const auto* option = qobject_cast<const QRadioButton*>(control)) {
        return {option->text(), option->width() - metric(option, QStyle::PM_ExclusiveIndicatorWidth)
                                    - metric(option, QStyle::PM_RadioButtonLabelSpacing)};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        // The style draws a button's caption inside its frame.
        const int frame = metric(button, QStyle::PM_DefaultFrameWidth)
                          + (button->autoDefault() ? metric(button, QStyle::PM_ButtonDefaultIndicator) : 0);
        return {button->text(), button->width() - 2 * frame};
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        // A list's own text box is the list's business.
        if (qobject_cast<const QComboBox*>(box->parentWidget()) != nullptr)
            return {};
        // Inside its frame and text margins, a text box keeps two pixels clear either side.
        const int frame = box->hasFrame() ? metric(box, QStyle::PM_DefaultFrameWidth) : 0;
        const QMargins margins = box->textMargins();
        return {box->text(), box->width() - 2 * frame - margins.left() - margins.right() - 4};
    }
    return {};
}

}  // namespace overlaps

// Every visible label, button, check box, option and text box in `window`
// whose text is wider than the room it is drawn in: a caption cut off.
inline QStringList clippedTexts(const QWidget* window)
{
    QStringList found;
    for (const QWidget* control : window->findChildren<const QWidget*>()) {
        if (!control->isVisible())
            continue;
        auto [text, room] = overlaps::textAndRoom(control);
        if (text.isEmpty())
            continue;
        if (qobject_cast<const QAbstractButton*>(control) != nullptr)
            text.remove(QLatin1Char('&'));
        const int needed = overlaps::textWidth(control, text);
        if (needed > room) {
            found << QStringLiteral("%1 \"%2\": %3 px of text in %4")
                         .arg(overlaps::nameOf(control), text)
                         .arg(needed)
                         .arg(room);
        }
    }
    return found;
}
