#pragma once

#include "core/Bytes.h"
#include "core/Failure.h"

#include <QObject>
#include <QString>

// The Modbus TCP client of a screen. connectToRemote() never blocks: the
// outcome arrives as connected() or errorOccurred(). All signals are
// delivered from the event loop, never from inside a call.
class TcpLink : public QObject {
    Q_OBJECT
public:
    enum State { Closed = 0, Connecting = 1, Connected = 2 };

    using QObject::QObject;
    ~TcpLink() override = default;

    virtual State state() const = 0;
    virtual void setRemote(const QString& host, quint16 port) = 0;
    virtual void connectToRemote() = 0;
    // Also abandons a connect in progress; emits nothing.
    virtual void close() = 0;
    virtual Status send(const Bytes& bytes) = 0;
    virtual int bytesArrived() = 0;
    virtual Bytes readAll() = 0;

signals:
    void connected();
    void dataArrived();
    void errorOccurred(int number, const QString& description);
};
