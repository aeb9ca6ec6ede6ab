#pragma once

// The program's real message box, confirmed by the test as an operator
// would: once the box has come up and taken the activation, and the event
// loop it runs has had its turn, its OK button is clicked.

#include "platform/MessageBoxMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

class ConfirmedMessageBoxes : public Messages {
public:
    void show(const QString& text) override
    {
        QTimer confirm;
        int ticksActive = 0;
        QObject::connect(&confirm, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // What the box's own loop does after it took the activation (a
            // window that closes on losing it, and is deleted) happens first.
            if (QApplication::activeWindow() == box)
                ++ticksActive;
            if (ticksActive < 3)
                return;
            parentOfLastBox = box->parentWidget();
            box->button(QMessageBox::Ok)->click();
        });
        confirm.start(5);
        MessageBoxMessages().show(text);
        texts << text;
    }

    QStringList texts;
    QWidget* parentOfLastBox = nullptr;
};
