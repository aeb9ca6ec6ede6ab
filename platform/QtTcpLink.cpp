#include "QtTcpLink.h"

#include <QTcpSocket>

#include <sys/socket.h>

QtTcpLink::QtTcpLink(QObject* parent) : TcpLink(parent) {}

TcpLink::State QtTcpLink::state() const
{
    switch (socket_ ? socket_->state() : QAbstractSocket::UnconnectedState) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        return Connecting;
    case QAbstractSocket::ConnectedState:
        return Connected;
    default:
        return Closed;
    }
}

void QtTcpLink::setRemote(const QString& host, quint16 port)
{
    host_ = host;
    port_ = port;
}

void QtTcpLink::connectToRemote()
{
    if (state() != Closed)
        return;
    // A fresh socket: one that closed by an error may still be finishing its
    // old connection.
    discardSocket();
    socket_ = new QTcpSocket(this);
    connect(socket_, &QTcpSocket::connected, this, [this] { emitLater([this] { emit connected(); }); });
    // QTcpSocket signals readyRead only from the event loop, so this one is
    // passed on at once: a queued call would wake the loop again for every reply.
    connect(socket_, &QTcpSocket::readyRead, this, [this] {
        if (socket_->bytesAvailable() > 0)
            emit dataArrived();
    });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        const int number = TcpErrorBase + error;
        emitLater([this, number, description = socket_->errorString()] {
            emit errorOccurred(number, description);
        });
    });
    socket_->connectToHost(host_, port_);
}

void QtTcpLink::close()
{
    discardSocket();
}

Status QtTcpLink::send(const Bytes& bytes)
{
    if (state() != Connected)
        return Failure{TcpErrorBase + QAbstractSocket::OperationError, QStringLiteral("TCP 连接未建立")};
    // A request is a few bytes and nothing is left to write between polls:
    // it goes straight to the socket. QTcpSocket's own write would buffer it
    // and arm a write notifier first, waking the event loop twice more for
    // every request. What the socket does not take goes the usual way.
    std::size_t sent = 0;
    if (socket_->bytesToWrite() == 0) {
        const ssize_t written = ::send(socket_->socketDescriptor(), bytes.data(), bytes.size(),
                                       MSG_DONTWAIT | MSG_NOSIGNAL);
        sent = written > 0 ? static_cast<std::size_t>(written) : 0;
    }
    if (sent == bytes.size())
        return std::nullopt;
    const auto rest = static_cast<qint64>(bytes.size() - sent);
    if (socket_->write(reinterpret_cast<const char*>(bytes.data() + sent), rest) != rest)
        return Failure{TcpErrorBase + socket_->error(), socket_->errorString()};
    socket_->flush();
    return std::nullopt;
}

int QtTcpLink::bytesArrived()
{
    return socket_ ? static_cast<int>(socket_->bytesAvailable()) : 0;
}

Bytes QtTcpLink::readAll()
{
    if (!socket_)
        return {};
    const QByteArray all = socket_->readAll();
    return Bytes(all.begin(), all.end());
}

void QtTcpLink::discardSocket()
{
    if (!socket_)
        return;
    ++generation_;
    socket_->disconnect(this);
    socket_->abort();
    // Later: a link may be closed from a handler of the socket's own readyRead.
    socket_->deleteLater();
    socket_ = nullptr;
}

void QtTcpLink::emitLater(std::function<void()> emitter)
{
    QMetaObject::invokeMethod(
        this,
        [this, generation = generation_, emitter = std::move(emitter)] {
            if (generation == generation_)
                emitter();
        },
        Qt::QueuedConnection);
}
