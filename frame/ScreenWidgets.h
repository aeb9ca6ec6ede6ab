#pragma once

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

// A filled circle: a bit lamp or a link lamp.
class Lamp : public QWidget {
    Q_OBJECT
public:
    explicit Lamp(QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return color_; }

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_ = Qt::black;
};

// A bordered label showing a value; a double-click asks to edit it. It keeps
// the size that `widestText` needs in its font, whatever it shows, so that
// nothing an operator double-clicks moves under the cursor. Without a widest
// text its owner gives it its size.
class ValueLabel : public QLabel {
    Q_OBJECT
public:
    ValueLabel(const QString& text, const QString& widestText, QWidget* parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitWidestText();

    QString widestText_;
};

// A relay button, as small as the screens with many relays need it.
class RelayButton : public QPushButton {
    Q_OBJECT
public:
    explicit RelayButton(QWidget* parent = nullptr);
};

class QComboBox;

// A red status label: "未连接", "数据接收超时" or the error label.
QLabel* statusLabel(const QString& text);
// An editable drop-down list of the connection panel, showing `text`.
QComboBox* editableList(const QString& text, const QStringList& items);

inline const QColor BitOnColor{0, 250, 0};
inline const QColor LinkUpColor{0, 255, 0};
inline const QColor StatusColor{255, 0, 0};
