#include "QtTcpLink.h"

#include <QTcpSocket>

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
    connect(socket_, &QTcpSocket::readyRead, this, [this] {
        emitLater([this] {
            if (socket_->bytesAvailable() > 0)
                emit dataArrived();
        });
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
    const auto size = static_cast<qint64>(bytes.size());
    if (socket_->write(reinterpret_cast<const char*>(bytes.data()), size) != size)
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
    delete socket_;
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
