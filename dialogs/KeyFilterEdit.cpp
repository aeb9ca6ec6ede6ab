#include "KeyFilterEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

KeyFilterEdit::KeyFilterEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void KeyFilterEdit::setTypedInput(const QString& acceptedCharacters, int mostTyped)
{
    accepted_ = acceptedCharacters;
    mostTyped_ = mostTyped;
}

bool KeyFilterEdit::roomFor(int typed) const
{
    // Like a length limit that is checked only when typing: the program's
    // own text may be longer, and typing over a selection replaces it.
    return text().size() - selectedText().size() + typed <= mostTyped_;
}

void KeyFilterEdit::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    const int key = event->key();
    const Qt::KeyboardModifiers shortcutModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(event->modifiers() & shortcutModifiers)) {
        emit enterPressed();
        return;
    }
    if (event->matches(QKeySequence::Paste))
        return;
    // Backspace, Delete and the cursor keys edit as usual; any other key that
    // carries text must be a single accepted character.
    const QString text = event->text();
    const bool editingKey = key == Qt::Key_Backspace || key == Qt::Key_Delete || text.isEmpty();
    if (!editingKey) {
        const bool typed = text.size() == 1 && !(event->modifiers() & shortcutModifiers) && text.at(0).isPrint();
        if (!typed || !accepted_.contains(text.at(0)) || !roomFor(1))
            return;
    }
    QLineEdit::keyPressEvent(event);
}

void KeyFilterEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (selectsAllOnFocus_)
        selectAll();
}

void KeyFilterEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
