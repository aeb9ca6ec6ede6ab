#pragma once

#include <QLineEdit>
#include <QString>

// A text box for typed values: the operator types only the characters it
// accepts, and at most a given number of them; Enter is reported instead of
// being taken. Every other way text could get in without being typed
// (clipboard shortcuts, the context menu, drag and drop, middle-button paste,
// an input method) is shut, since it would pass the filter by. Text set by
// the program is taken as it is. Gaining the focus selects the whole text,
// unless told otherwise.
class KeyFilterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit KeyFilterEdit(const QString& text, QWidget* parent = nullptr);

    void setTypedInput(const QString& acceptedCharacters, int mostTyped);
    void setSelectsAllOnFocus(bool selects) { selectsAllOnFocus_ = selects; }

signals:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool roomFor(int typed) const;

    QString accepted_;
    int mostTyped_ = 0;
    bool selectsAllOnFocus_ = true;
};
