#pragma once

// Where a window's controls cover one another: two visible controls with one
// parent whose places intersect, a control that covers part of another (a
// list's arrow under the next list, a caption under its box).

#include <QComboBox>
#include <QStringList>
#include <QWidget>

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
