/*
 * Shows a real message box and checks its title, its text and its single OK button, using a timer
 * started beforehand that reads and closes the box while show() is still waiting for it.
 */
#include "platform/MessageBoxMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// The real message box, confirmed by the test as the operator would.
class TestMessages : public QObject {
    Q_OBJECT

private slots:
    void oneOkButtonUnderTheProgramsName();
};

void TestMessages::oneOkButtonUnderTheProgramsName()
{
    QCoreApplication::setApplicationName(QStringLiteral("Zarn系列PLC通讯测试"));
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QTimer confirm;
    connect(&confirm, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    // The timer repeats every 10 ms, so a tick that finds no box simply returns and a later one
    // tries again. Started after show(), it would come too late.
    confirm.start(10);

    MessageBoxMessages().show(QStringLiteral("错误代码: 8002;描述:无效的串口"));

    QCOMPARE(title, QStringLiteral("Zarn系列PLC通讯测试"));
    QCOMPARE(text, QStringLiteral("错误代码: 8002;描述:无效的串口"));
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
