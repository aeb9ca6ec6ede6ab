#pragma once

#include "TcpLink.h"

#include <QAbstractSocket>

#include <functional>

class QTcpSocket;

// The TCP link on QTcpSocket, one socket per connection request. Errors carry
// TcpErrorBase + QAbstractSocket::SocketError (10000 connection refused,
// 10001 remote host closed the link, 10002 host not found, ...) and Qt's
// description. Host names are looked up without blocking.
class QtTcpLink : public TcpLink {
    Q_OBJECT
public:
    static constexpr int TcpErrorBase = 10000;

    explicit QtTcpLink(QObject* parent = nullptr);

    State state() const override;
    void setRemote(const QString& host, quint16 port) override;
    // Only from Closed; otherwise nothing.
    void connectToRemote() override;
    void close() override;
    Status send(const Bytes& bytes) override;
    int bytesArrived() override;
    Bytes readAll() override;

private:
    void discardSocket();
    // Emits from the event loop, unless the link is closed before then.
    void emitLater(std::function<void()> emitter);

    QString host_;
    quint16 port_ = 0;
    QTcpSocket* socket_ = nullptr;
    // Tells what a discarded socket still had queued from what the current one says.
    unsigned generation_ = 0;
};
