#pragma once

// A device screen for tests. On FakePlatform it is driven tick by tick and
// the test plays the controller with exact reply bytes; on LivePlatform it
// runs on the real port, link and timers against a real slave.

#include "frame/DeviceScreen.h"
#include "frame/ScreenWidgets.h"
#include "tests/support/Fakes.h"

#include "core/ModbusFrames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

// The open top-level window of this name: a dialog an editor opened.
inline QWidget* visibleWindow(const char* name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name) && window->isVisible())
            return window;
    }
    return nullptr;
}

// An RTU frame with its CRC appended.
inline Bytes withCrc(Bytes frame)
{
    frame.resize(frame.size() + 2);
    const auto crc = ModbusCrc16(frame);
    frame[frame.size() - 2] = crc[0];
    frame[frame.size() - 1] = crc[1];
    return frame;
}

// A TCP frame (request or reply) carrying transaction id `id`.
inline Bytes withTransactionId(Bytes frame, std::uint16_t id)
{
    frame[0] = std::uint8_t(id >> 8);
    frame[1] = std::uint8_t(id & 0xFF);
    return frame;
}

// A TCP reply frame: header with `id`, the length its PDU gives, unit 1.
inline Bytes tcpReplyFrame(std::uint16_t id, const Bytes& pdu)
{
    Bytes frame{std::uint8_t(id >> 8), std::uint8_t(id & 0xFF), 0, 0, 0, std::uint8_t(pdu.size() + 1), 1};
    frame.insert(frame.end(), pdu.begin(), pdu.end());
    return frame;
}

template <class PlatformParts>
class BasicScreenFixture {
public:
    enum Protocol { Rtu, Tcp };

    BasicScreenFixture(Protocol protocol, const ModelDescriptor& model)
    {
        state.protocolIsRtu = protocol == Rtu ? True16 : False16;
        state.deviceKey = model.name + QStringLiteral("PLC");
        screen = new DeviceScreen(state, platform, model);
        screen->show();
    }
    ~BasicScreenFixture() { delete screen.data(); }

    template <class T = QWidget>
    T* control(const QString& name) const
    {
        return screen->findChild<T*>(name);
    }
    QString text(const QString& name) const
    {
        if (auto* label = control<QLabel>(name))
            return label->text();
        if (auto* button = control<QAbstractButton>(name))
            return button->text();
        return {};
    }
    bool shown(const QString& name) const { return control(name)->isVisible(); }
    bool lit(const QString& name) const { return control<Lamp>(name)->color() != QColor(Qt::black); }
    FakeTimer& timer(const char* name) const { return *control<FakeTimer>(QString::fromLatin1(name)); }
    FakeTcpLink& tcp() const { return *screen->findChild<FakeTcpLink*>(QStringLiteral("Winsock1")); }
    FakeSerialLink& serial() const { return *platform.serial; }

    void click(const QString& name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    void doubleClick(const QString& name) { QTest::mouseDClick(control(name), Qt::LeftButton); }
    void setStation(const QString& text) { control<QLineEdit>(QStringLiteral("TextID"))->setText(text); }

    void connectLink()
    {
        if (state.isRtu()) {
            click(QStringLiteral("cmdopencom"));
        } else {
            click(QStringLiteral("lianjie"));
            tcp().acceptConnection();
        }
    }

    void sendTick() { timer("Timerfs").fire(); }
    Bytes lastRequest() const
    {
        if (state.isRtu())
            return serial().written.empty() ? Bytes{} : serial().written.back();
        return tcp().sent.empty() ? Bytes{} : tcp().sent.back();
    }
    std::size_t requestCount() const { return state.isRtu() ? serial().written.size() : tcp().sent.size(); }

    // A reply of the controller to the last request: the PDU (function code
    // and on), framed for the protocol; over RTU with station and a good CRC,
    // then the receive tick; over TCP with the request's transaction id.
    void reply(const Bytes& pdu, std::uint8_t station = 1) { replyRaw(framed(pdu, station)); }
    Bytes framed(const Bytes& pdu, std::uint8_t station = 1) const
    {
        if (state.isRtu()) {
            Bytes frame{station};
            frame.insert(frame.end(), pdu.begin(), pdu.end());
            return withCrc(frame);
        }
        return tcpReplyFrame(lastTransactionId(), pdu);
    }
    std::uint16_t lastTransactionId() const
    {
        const Bytes request = lastRequest();
        return request.size() > 1 ? std::uint16_t(request[0] << 8 | request[1]) : 0;
    }
    // Exactly these bytes arrive.
    void replyRaw(const Bytes& bytes)
    {
        if (state.isRtu()) {
            serial().receive(bytes);
            timer("Timerjs").fire();
        } else {
            tcp().deliver(bytes);
        }
    }

    // Polls on until the next request of `step` is in flight.
    void pollTo(int step)
    {
        do
            sendTick();
        while (state.stepInFlight != step);
    }

    SharedState state;
    PlatformParts platform;
    QPointer<DeviceScreen> screen;
};

using ScreenFixture = BasicScreenFixture<FakePlatform>;

// A test's data rows: the same case over RTU and over TCP.
inline void addBothProtocols()
{
    QTest::addColumn<int>("protocol");
    QTest::newRow("rtu") << int(ScreenFixture::Rtu);
    QTest::newRow("tcp") << int(ScreenFixture::Tcp);
}

// Read reply data: function code, byte count, data.
inline Bytes readReply(std::uint8_t functionCode, const Bytes& data)
{
    Bytes pdu{functionCode, static_cast<std::uint8_t>(data.size())};
    pdu.insert(pdu.end(), data.begin(), data.end());
    return pdu;
}
