#pragma once

#include <QWidget>

// The About box `Formlxfs`: static content only, nothing in it takes the
// focus. It closes (and deletes itself) as soon as another window of the
// program is activated.
//
// It has no Qt parent, so quitting the launcher leaves it open, and it keeps
// the program running until it closes.
class AboutBox : public QWidget {
    Q_OBJECT
public:
    // Creates the box centred over `owner`, shows it without waiting for it
    // and gives it the activation.
    static AboutBox* showOver(const QWidget& owner);

protected:
    void changeEvent(QEvent* event) override;

private:
    AboutBox();
};
