#pragma once

#include <QRect>

class QWidget;

// Moves a window that is about to be shown so that it stands centred over
// `area` (the screen, or the frame of the window that opens it).
void centreWindow(QWidget& window, const QRect& area);
