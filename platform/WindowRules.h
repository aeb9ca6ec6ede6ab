#pragma once

#include <QRect>

class QEvent;
class QWidget;

// How the program's windows stand and go on the desktop.

// Moves a window that is about to be shown so that it stands centred over
// `area` (the screen, or the frame of the window that opens it).
void centreWindow(QWidget& window, const QRect& area);

// True when `event` tells `window` that another window of this program took
// the activation from it. The small windows that close when the operator
// turns elsewhere use it; the program as a whole losing the activation to
// another application does not count.
bool activationTakenByOtherWindow(const QWidget& window, const QEvent& event);
