#pragma once

// A screen for tests: a device screen, or the generic screen. On FakePlatform
// it is driven tick by tick and the test plays the controller with exact
// reply bytes; on LivePlatform it runs on the real port, link and timers
// against a real slave.

#include "frame/DeviceScreen.h"
#include "frame/ScreenWidgets.h"
#include "tests/support/Fakes.h"
#include "tests/support/Frames.h"

#include "core/DeviceKeys.h"
#include "core/ModbusFrames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <type_traits>

// The open top-level window of this name: a dialog an editor opened.
inline QWidget* visibleWindow(const char* name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name) && window->isVisible())
            return window;
    }
    return nullptr;
}

// A control of the open window of this name.
template <class Control = QWidget>
Control* controlIn(const char* window, const QString& name)
{
    QWidget* found = visibleWindow(window);
    return found ? found->findChild<Control*>(name) : nullptr;
}

// A click on a button of the open window of this name.
inline void clickIn(const char* window, const char* button)
{
    auto* found = controlIn<QAbstractButton>(window, QString::fromLatin1(button));
    QVERIFY2(found, button);
    QTest::mouseClick(found, Qt::LeftButton);
}

template <class PlatformParts, class Screen = DeviceScreen>
class BasicScreenFixture {
public:
    enum Protocol { Rtu, Tcp };

    BasicScreenFixture(Protocol protocol, const ModelDescriptor& model)
        requires std::is_same_v<Screen, DeviceScreen>
    {
        state.protocolIsRtu = protocol == Rtu ? True16 : False16;
        state.deviceKey = model.name + QStringLiteral("PLC");
        screen = new DeviceScreen(state, platform, model);
        screen->show();
    }
    // The generic screen.
    explicit BasicScreenFixture(Protocol protocol)
        requires(!std::is_same_v<Screen, DeviceScreen>)
    {
        state.protocolIsRtu = protocol == Rtu ? True16 : False16;
        state.deviceKey = GenericScreenKey;
        screen = new Screen(state, platform);
        screen->show();
    }
    ~BasicScreenFixture() { delete screen.data(); }

    template <class T = QWidget>
    T* control(const QString& name) const
    {
        return screen->template findChild<T*>(name);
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
    FakeTcpLink& tcp() const { return *screen->template findChild<FakeTcpLink*>(QStringLiteral("Winsock1")); }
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
    // The same with its TCP transaction id set to 0, as the tests write requests.
    Bytes lastRequestWithIdZero() const
    {
        const Bytes request = lastRequest();
        return state.isRtu() || request.size() < 2 ? request : withTransactionId(request, 0);
    }
    std::size_t requestCount() const { return state.isRtu() ? serial().written.size() : tcp().sent.size(); }
    // The function code of every request sent so far, in order.
    std::vector<int> functionCodesSent() const
    {
        const std::vector<Bytes>& requests = state.isRtu() ? serial().written : tcp().sent;
        const std::size_t at = state.isRtu() ? 1 : 7;
        std::vector<int> codes;
        for (const Bytes& request : requests)
            codes.push_back(request.size() > at ? request[at] : -1);
        return codes;
    }

    // A reply of the controller to the last request: the PDU (function code
    // and on), framed for the protocol; over RTU with station and a good CRC,
    // then the receive tick; over TCP with the request's transaction id.
    void reply(const Bytes& pdu, std::uint8_t station = 1) { replyRaw(framed(pdu, station)); }
    Bytes framed(const Bytes& pdu, std::uint8_t station = 1) const
    {
        return state.isRtu() ? rtuFrame(station, pdu) : tcpFrame(lastTransactionId(), pdu);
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

    // What the register dialog showed when an editor opened it.
    struct RegisterDialogSeen {
        QString prompt;
        QString preset;
        bool screenDisabled = false;
    };
    // Double-clicks the editor `control`, notes what the register dialog
    // shows, types `value` over its preset and confirms with Enter.
    RegisterDialogSeen commitRegisterEditor(const QString& control, const QString& value)
    {
        doubleClick(control);
        QWidget* dialog = visibleWindow("formxiugaidg");
        if (!dialog)
            return {};
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
        const RegisterDialogSeen seen{dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text(), box->text(),
                                      !screen->isEnabled()};
        box->selectAll();
        QTest::keyClicks(box, value);
        QTest::keyClick(box, Qt::Key_Return);
        return seen;
    }

    // Polls on to `step` and answers its request with `pdu`; the request, as
    // lastRequestWithIdZero gives it.
    Bytes replyToStep(int step, const Bytes& pdu)
    {
        pollTo(step);
        const Bytes request = lastRequestWithIdZero();
        reply(pdu);
        return request;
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
    QPointer<Screen> screen;
};

using ScreenFixture = BasicScreenFixture<FakePlatform>;

// A test's data rows: the same case over RTU and over TCP.
inline void addBothProtocols()
{
    QTest::addColumn<int>("protocol");
    QTest::newRow("rtu") << int(ScreenFixture::Rtu);
    QTest::newRow("tcp") << int(ScreenFixture::Tcp);
}

// A data row once over RTU and once over TCP: the int column "protocol",
// which the test adds first, then `values` for the columns after it.
template <class... Values>
void newRowOverBothProtocols(const QString& name, const Values&... values)
{
    ((QTest::newRow(qPrintable(name + QStringLiteral(" rtu"))) << int(ScreenFixture::Rtu)) << ... << values);
    ((QTest::newRow(qPrintable(name + QStringLiteral(" tcp"))) << int(ScreenFixture::Tcp)) << ... << values);
}
