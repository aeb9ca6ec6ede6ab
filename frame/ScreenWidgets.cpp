#include "ScreenWidgets.h"

#include "platform/Twips.h"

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

ValueLabel::ValueLabel(const QString& text, const QString& widestText, QWidget* parent)
    : QLabel(parent), widestText_(widestText)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    setText(text);
    fitWidestText();
}

void ValueLabel::fitWidestText()
{
    if (widestText_.isEmpty())
        return;
    const QString shown = text();
    // Measured with the widest text, and with Chinese beside it, whose
    // fallback face may stand taller than the digits; a label asks for no
    // less than its minimum size, so the size an earlier font gave it goes
    // first.
    setMinimumSize(0, 0);
    setText(widestText_);
    const int width = sizeHint().width() + 4;
    setText(widestText_ + QStringLiteral("电流"));
    setFixedSize(width, sizeHint().height());
    setText(shown);
}

void ValueLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A label built before it has a parent measures itself in the
    // application's font; it measures again in its window's.
    if (event->type() == QEvent::FontChange)
        fitWidestText();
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
