#include "MessageBoxMessages.h"

#include <QApplication>
#include <QMessageBox>

void MessageBoxMessages::show(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    box.exec();
}
