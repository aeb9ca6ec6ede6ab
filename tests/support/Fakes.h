#pragma once

// Hand-written stand-ins for the platform, for tests that must control time,
// bytes or faults exactly. Tests that can use the real parts should.

#include "platform/Platform.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class RecordingMessages : public Messages {
public:
    void show(const QString& text) override
    {
        texts << text;
        if (onShow)
            onShow(text);
    }
    QStringList texts;
    // Runs while the "box" is up, to see what the program did before it.
    std::function<void(const QString&)> onShow;
};

class RecordingShell : public Shell {
public:
    void openDocument(const QString& absolutePath) override { opened << absolutePath; }
    QStringList opened;
};

// Ticks only when the test says so.
class FakeTimer : public Timer {
public:
    void setInterval(int milliseconds) override { interval_ = milliseconds; }
    int interval() const override { return interval_; }
    void arm() override { running_ = true; }
    void stop() override { running_ = false; }
    bool isRunning() const override { return running_; }
    // A tick as the running timer would deliver it.
    void fire()
    {
        if (running_)
            emit tick();
    }

private:
    int interval_ = 0;
    bool running_ = false;
};

class FakeSerialLink : public SerialLink {
public:
    void setPortNumber(int portNumber) override { this->portNumber = portNumber; }
    Status setSettings(const QString& settingsText) override
    {
        settings = settingsText;
        return settingsFailure;
    }
    Status open() override
    {
        if (openFailure)
            return openFailure;
        open_ = true;
        return std::nullopt;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    int bytesWaiting() override { return static_cast<int>(waiting.size()); }
    Bytes readAll() override
    {
        Bytes all(waiting.begin(), waiting.end());
        waiting.clear();
        return all;
    }
    Status write(const Bytes& bytes) override
    {
        if (writeFailure)
            return writeFailure;
        written.push_back(bytes);
        return std::nullopt;
    }

    // The controller's side.
    void receive(const Bytes& bytes) { waiting.insert(waiting.end(), bytes.begin(), bytes.end()); }

    int portNumber = 0;
    QString settings;
    Status settingsFailure;
    Status openFailure;
    Status writeFailure;
    std::vector<Bytes> written;
    std::deque<std::uint8_t> waiting;

private:
    bool open_ = false;
};

class FakeTcpLink : public TcpLink {
public:
    State state() const override { return state_; }
    void setRemote(const QString& host, quint16 port) override
    {
        this->host = host;
        this->port = port;
    }
    void connectToRemote() override { state_ = Connecting; }
    void close() override { state_ = Closed; }
    Status send(const Bytes& bytes) override
    {
        if (sendFailure)
            return sendFailure;
        sent.push_back(bytes);
        return std::nullopt;
    }
    int bytesArrived() override { return static_cast<int>(arrived.size()); }
    Bytes readAll() override { return std::exchange(arrived, {}); }

    // The controller's side.
    void acceptConnection()
    {
        state_ = Connected;
        emit connected();
    }
    void deliver(const Bytes& bytes)
    {
        arrived.insert(arrived.end(), bytes.begin(), bytes.end());
        emit dataArrived();
    }
    void fail(int number, const QString& description)
    {
        state_ = Closed;
        emit errorOccurred(number, description);
    }

    QString host;
    quint16 port = 0;
    Status sendFailure;
    std::vector<Bytes> sent;
    Bytes arrived;

private:
    State state_ = Closed;
};

// Every part fake. The screen's timers and TCP link are found on the screen
// by object name ("Timerfs", "Winsock1"); the serial link is kept here.
class FakePlatform : public Platform {
public:
    std::unique_ptr<SerialLink> makeSerialLink() override
    {
        auto link = std::make_unique<FakeSerialLink>();
        serial = link.get();
        return link;
    }
    std::unique_ptr<TcpLink> makeTcpLink() override { return std::make_unique<FakeTcpLink>(); }
    std::unique_ptr<Timer> makeTimer() override { return std::make_unique<FakeTimer>(); }
    Messages& messages() override { return recordedMessages; }
    Shell& shell() override { return recordedShell; }

    FakeSerialLink* serial = nullptr;
    RecordingMessages recordedMessages;
    RecordingShell recordedShell;
};
