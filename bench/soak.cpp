// A long run of the ZarnF screen against the test slave, the faults of a
// live plant injected at intervals: silence, exception replies, bad CRCs,
// garbage, replies cut short, and the controller restarting. A relay is
// switched once a minute through its button, as the operator does. At the
// end: resident memory at the start and the end, requests and writes, every
// write sent twice or never, and what the screen told the operator.
// scripts/soak builds and runs it.
//
//     screen_soak [--minutes N] [--transport tcp|rtu]

#include "Measurements.h"

#include "tests/support/ModbusTestSlave.h"

#include "core/FrameLayout.h"
#include "devices/Models.h"
#include "frame/DeviceScreen.h"
#include "tests/support/LivePlatform.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

bool isCoilWrite(const Bytes& request, bool rtu, int coil)
{
    const std::size_t function = rtu ? RtuFrame::Function : TcpFrame::Function;
    return request.size() > function + 2 && request[function] == 5 && request[function + 1] == 0
           && request[function + 2] == coil;
}

class Soak {
public:
    Soak(bool rtu, std::chrono::minutes duration)
        : rtu_(rtu),
          duration_(duration),
          slave_(rtu ? std::make_unique<ModbusTestSlave>(ModbusTestSlave::Rtu{1})
                     : std::make_unique<ModbusTestSlave>(ModbusTestSlave::Tcp{}))
    {
        state_.protocolIsRtu = rtu ? True16 : False16;
        state_.deviceKey = QStringLiteral("ZarnFPLC");
        if (rtu)
            platform_.mapPort(1, slave_->devicePath());
        screen_ = std::make_unique<DeviceScreen>(state_, platform_, zarnF());
        screen_->setAttribute(Qt::WA_DeleteOnClose, false);
        screen_->setTcpPort(slave_->port());
        screen_->findChild<QLineEdit*>(QStringLiteral("Tip"))->setText(QStringLiteral("127.0.0.1"));
        screen_->show();
    }

    void run()
    {
        QEventLoop loop;
        connect();
        QTimer::singleShot(30s, [this] { startMegabytes_ = processUsage().residentMegabytes; });
        // Precise, so that the writes keep their place between the faults.
        QTimer faults;
        faults.setTimerType(Qt::PreciseTimer);
        faults.setInterval(7s);
        QObject::connect(&faults, &QTimer::timeout, [this] { injectFault(); });
        faults.start();
        // Half a fault interval apart from every fault, so that no write is
        // staged just as the controller restarts (it would rightly be dropped).
        QTimer writes;
        writes.setTimerType(Qt::PreciseTimer);
        writes.setInterval(60s);
        QObject::connect(&writes, &QTimer::timeout, [this] { writeRelay(); });
        QTimer::singleShot(3500ms, [&writes] { writes.start(); });
        // As an operator would: connect again after the screen gave up.
        QTimer reconnect;
        reconnect.setInterval(3s);
        QObject::connect(&reconnect, &QTimer::timeout, [this] {
            if (!polling())
                connect();
        });
        reconnect.start();
        QTimer::singleShot(duration_, &loop, &QEventLoop::quit);
        loop.exec();
        closeWriteWindow();
        report();
    }

private:
    bool polling() const
    {
        return screen_->findChild<QPushButton*>(QStringLiteral("kaishi"))->text() == QStringLiteral("停止通讯");
    }

    void connect()
    {
        auto* button = screen_->findChild<QPushButton*>(QString::fromLatin1(rtu_ ? "cmdopencom" : "lianjie"));
        if (rtu_ && button->text() != QStringLiteral("连接"))
            return;
        if (!button->isEnabled())
            return;
        button->setFocus(Qt::MouseFocusReason);
        button->click();
        ++connects_;
    }

    // One fault after another, each for a few requests.
    void injectFault()
    {
        using Fault = ModbusTestSlave::Fault;
        switch (faultIndex_++ % 7) {
        case 0:
            slave_->misbehave(Fault::noReply(), 3);
            break;
        case 1:
            slave_->misbehave(Fault::exception(2), 2);
            break;
        case 2:
            slave_->misbehave(rtu_ ? Fault::badCrc() : Fault::otherStation(), 2);
            break;
        case 3:
            slave_->misbehave(Fault::replaceWith({0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55}), 2);
            break;
        case 4:
            slave_->misbehave(Fault::cutShort(6), 2);
            break;
        case 5:
            slave_->misbehave(Fault::delay(1500), 1);
            break;
        case 6:
            // The controller restarts: over TCP its connections drop, over
            // RTU it is silent for a while.
            if (rtu_)
                slave_->misbehave(Fault::noReply(), 10);
            else
                slave_->dropConnections();
            break;
        }
        ++faults_;
    }

    // Toggles relay 0 as the operator would, while polling runs. Each write
    // opens a window that lasts until the next one: the slave must receive
    // the write once in it.
    void writeRelay()
    {
        closeWriteWindow();
        if (!polling()) {
            ++writesNotTried_;
            return;
        }
        screen_->findChild<QPushButton*>(QStringLiteral("jdz(0)"))->click();
        if (state_.pollStep != StagedWriteStep) {
            ++writesRefused_;
            return;
        }
        ++writesStaged_;
        stagedInWindow_ = true;
        linkLostSinceWrite_ = false;
        // A write goes out at the next send tick and is answered within the
        // slowest fault's delay; a write not received by then is lost.
        QTimer::singleShot(3s, [this] { judgeWrite(); });
    }

    void judgeWrite()
    {
        takeRequests();
        if (receivedInWindow_ > 0)
            return;
        // A write staged just before the link dropped is dropped with it,
        // and the screen has told the operator that the link is gone.
        if (linkLostSinceWrite_)
            ++droppedWithLink_;
        else
            ++neverSent_;
    }

    void closeWriteWindow()
    {
        takeRequests();
        // A write received in a window where none was staged was sent twice too.
        sentTwice_ += std::max(0, receivedInWindow_ - (stagedInWindow_ ? 1 : 0));
        stagedInWindow_ = false;
        receivedInWindow_ = 0;
    }

    // Counts the requests and the writes the slave received since the last
    // look, and the messages shown, and lets the slave and the message
    // recorder forget them so that they take no memory.
    void takeRequests()
    {
        for (const Bytes& request : slave_->requests()) {
            ++requests_;
            if (isCoilWrite(request, rtu_, 0)) {
                ++writesReceived_;
                ++receivedInWindow_;
            }
        }
        slave_->clearRequests();
        if (!platform_.recordedMessages.texts.empty())
            linkLostSinceWrite_ = true;
        messages_ += static_cast<int>(platform_.recordedMessages.texts.size());
        platform_.recordedMessages.texts.clear();
    }

    void report() const
    {
        const double endMegabytes = processUsage().residentMegabytes;
        std::printf("%s, %lld minutes, faults every 7 s, a relay write every minute\n",
                    rtu_ ? "RTU on a pty pair" : "TCP loopback", static_cast<long long>(duration_.count()));
        std::printf("  requests %d, faults %d, connections %d, messages shown %d\n", requests_, faults_, connects_,
                    messages_);
        std::printf("  writes staged %d, received %d, sent twice %d, never sent %d, dropped with a lost link %d\n",
                    writesStaged_, writesReceived_, sentTwice_, neverSent_, droppedWithLink_);
        std::printf("  write times with the link down %d, writes refused %d\n", writesNotTried_, writesRefused_);
        std::printf("  resident memory %.1f MB after 30 s, %.1f MB at the end, growth %.2f MB\n", startMegabytes_,
                    endMegabytes, endMegabytes - startMegabytes_);
    }

    const bool rtu_;
    const std::chrono::minutes duration_;
    std::unique_ptr<ModbusTestSlave> slave_;
    LivePlatform platform_;
    SharedState state_;
    std::unique_ptr<DeviceScreen> screen_;

    double startMegabytes_ = 0;
    int faultIndex_ = 0;
    int faults_ = 0;
    int connects_ = 0;
    int requests_ = 0;
    int messages_ = 0;
    int writesStaged_ = 0;
    int writesReceived_ = 0;
    int writesNotTried_ = 0;
    int writesRefused_ = 0;
    int sentTwice_ = 0;
    int neverSent_ = 0;
    int droppedWithLink_ = 0;
    bool stagedInWindow_ = false;
    int receivedInWindow_ = 0;
    bool linkLostSinceWrite_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption minutesOption(QStringLiteral("minutes"), QStringLiteral("How long (60)."),
                                           QStringLiteral("N"), QStringLiteral("60"));
    const QCommandLineOption transportOption(QStringLiteral("transport"), QStringLiteral("tcp or rtu."),
                                             QStringLiteral("which"), QStringLiteral("tcp"));
    parser.addOptions({minutesOption, transportOption});
    parser.process(app);
    Soak soak(parser.value(transportOption) == QLatin1String("rtu"),
              std::chrono::minutes(std::max(1, parser.value(minutesOption).toInt())));
    soak.run();
    return 0;
}
