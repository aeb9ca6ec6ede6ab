#include "ScreenWidgets.h"

#include "platform/Twips.h"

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

ValueLabel::ValueLabel(const QString& text, const QString& widestText, QWidget* parent) : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    // Measured with the widest text, and with Chinese beside it, whose
    // fallback face may stand taller than the digits.
    setText(widestText);
    const int width = sizeHint().width() + 4;
    setText(widestText + QStringLiteral("电流"));
    setFixedSize(width, sizeHint().height());
    setText(text);
}

void ValueLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

RelayButton::RelayButton(QWidget* parent) : QPushButton(parent)
{
    setFixedSize(twipsSize(495, 375));
}
