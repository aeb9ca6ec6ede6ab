#include "ScreenWidgets.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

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
    // A circle as wide as the lamp's shorter side, in the middle of its box.
    const int diameter = std::min(width(), height()) - 2;
    QRect circle(0, 0, diameter, diameter);
    circle.moveCenter(rect().center());
    painter.drawEllipse(circle);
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

QLabel* statusLabel(const QString& text)
{
    auto* label = new QLabel(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, StatusColor);
    label->setPalette(palette);
    return label;
}

QComboBox* editableList(const QString& text, const QStringList& items)
{
    auto* list = new QComboBox;
    list->setEditable(true);
    list->addItems(items);
    list->setCurrentText(text);
    return list;
}
