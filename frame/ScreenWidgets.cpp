#include "ScreenWidgets.h"

#include <QMouseEvent>
#include <QPainter>

Lamp::Lamp(QWidget* parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
}

void Lamp::setColor(const QColor& color)
{
    if (color_ == color)
        return;
    color_ = color;
    update();
}

void Lamp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(color_);
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

ValueLabel::ValueLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    setMinimumWidth(48);
}

void ValueLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}
