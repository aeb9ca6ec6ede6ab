#include "WindowPlacement.h"

#include <QStyle>
#include <QWidget>

void centreWindow(QWidget& window, const QRect& area)
{
    window.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(), area).topLeft());
}
