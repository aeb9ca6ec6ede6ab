#include "WindowRules.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

void centreWindow(QWidget& window, const QRect& area)
{
    // The frame's margins are not known before the window is shown: centre its client area.
    QRect place(QPoint(), window.size());
    place.moveCenter(area.center());
    window.setGeometry(place);
}

bool activationTakenByOtherWindow(const QWidget& window, const QEvent& event)
{
    return event.type() == QEvent::ActivationChange && window.isVisible() && !window.isActiveWindow()
           && QApplication::activeWindow() != nullptr;
}
