/*
 * Checks that texts from Qt and the C library no longer come in English once useChineseSystemTexts
 * has run. initTestCase calls it once for the whole application, and the other tests depend on it.
 * They then look at a message box button, a socket error and strerror.
 */
#include "platform/MessageBoxMessages.h"
#include "platform/QtTcpLink.h"
#include "platform/SystemTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <clocale>
#include <cstring>

// The texts the program shows from Qt and the C library, once it has asked
// for them in Chinese.
class TestSystemTexts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void messageBoxButtonReadsChinese();
    void remoteClosingIsDescribedInChinese();
    void cLibraryErrorReadsChinese();
};

void TestSystemTexts::initTestCase()
{
    useChineseSystemTexts(*QCoreApplication::instance());
}

void TestSystemTexts::messageBoxButtonReadsChinese()
{
    QString buttonText;
    QTimer confirm;
    connect(&confirm, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        buttonText = box->button(QMessageBox::Ok)->text();
        box->button(QMessageBox::Ok)->click();
    });
    confirm.start(10);

    MessageBoxMessages().show(QStringLiteral("超时太长，连接断开"));

    // Qt may put an ampersand in a button's text to mark its shortcut key, so it is removed before
    // the comparison.
    QCOMPARE(buttonText.remove(QLatin1Char('&')), QStringLiteral("确定"));
}

void TestSystemTexts::remoteClosingIsDescribedInChinese()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
    QtTcpLink link;
    QSignalSpy failed(&link, &TcpLink::errorOccurred);
    link.setRemote(QStringLiteral("127.0.0.1"), server.serverPort());
    link.connectToRemote();
    QTRY_VERIFY(server.hasPendingConnections());
    // Closing the server's end makes the link report RemoteHostClosedError. Its number is 10000
    // plus Qt's error value, here 10000 + 1.
    server.nextPendingConnection()->close();

    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(failed.front().at(0).toInt(), 10000 + QAbstractSocket::RemoteHostClosedError);
    QCOMPARE(failed.front().at(1).toString(), QStringLiteral("远端主机关闭了这个连接"));
}

void TestSystemTexts::cLibraryErrorReadsChinese()
{
    // As on any desktop, whose locale is never the plain C one.
    QVERIFY(std::setlocale(LC_MESSAGES, "C.UTF-8") != nullptr);
    const QString text = QString::fromLocal8Bit(std::strerror(EIO));
    // Only the English wording is ruled out. The translation belongs to the C library, so its
    // exact text is not fixed here.
    QVERIFY2(text != QLatin1String("Input/output error"), qPrintable(text));
}

QTEST_MAIN(TestSystemTexts)
#include "tst_system_texts.moc"
