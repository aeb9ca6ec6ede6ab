// The program's screens polling the test slave beside mbpoll polling an
// identical slave at the same period for the same number of requests, both
// at the same time so that both meet the same machine: CPU per request of
// each and their ratio, the program's peak memory and the longest stall of
// its event loop. scripts/bench builds and runs it.
//
//     screen_bench [--requests N] [--transport tcp|rtu|both] [--values changing|steady]
//                  [--screen zarnf|generic|both]

#include "Mbpoll.h"
#include "ScreenRun.h"

#include "devices/Models.h"
#include "frame/DeviceScreen.h"
#include "modbus_screen/ModbusScreen.h"
#include "tests/support/LivePlatform.h"

#include <QCommandLineParser>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

using namespace std::chrono_literals;

enum class Transport { Tcp, Rtu };

// Values that change as on a running controller, once a second: the
// clock's seconds, the analog inputs and two digital inputs.
class PlantValues {
public:
    PlantValues(ModbusTestSlave& slave, bool changing) : slave_(slave)
    {
        timer_.setInterval(1s);
        QObject::connect(&timer_, &QTimer::timeout, [this] { step(); });
        if (changing)
            timer_.start();
    }

private:
    void step()
    {
        ++second_;
        slave_.setHoldingRegister(8, static_cast<std::uint16_t>(second_ % 60));
        for (int i = 0; i < 8; ++i)
            slave_.setInputRegister(i, static_cast<std::uint16_t>((second_ * (i + 1) * 37) % 4000));
        slave_.setDiscreteInput(0, second_ % 2 == 0);
        slave_.setDiscreteInput(5, second_ % 3 == 0);
    }

    ModbusTestSlave& slave_;
    QTimer timer_;
    int second_ = 0;
};

// The two kinds of screen the benchmark opens, and what mbpoll reads beside
// each: the ZarnF screen's longest read (holding registers 26 to 45), or one
// of the generic screen's four windows of 60 holding registers.
enum class ScreenKind { ZarnF, Generic };

struct MbpollRead {
    int firstReference;  // 1-based, as mbpoll counts
    int count;
};

MbpollRead mbpollReadBeside(ScreenKind kind)
{
    return kind == ScreenKind::ZarnF ? MbpollRead{27, 20} : MbpollRead{1, 60};
}

std::unique_ptr<QWidget> openScreen(ScreenKind kind, SharedState& state, LivePlatform& platform, quint16 tcpPort)
{
    if (kind == ScreenKind::ZarnF) {
        state.deviceKey = QStringLiteral("ZarnFPLC");
        auto screen = std::make_unique<DeviceScreen>(state, platform, zarnF());
        screen->setTcpPort(tcpPort);
        return screen;
    }
    state.deviceKey = QStringLiteral("modbus");
    auto screen = std::make_unique<ModbusScreen>(state, platform);
    screen->setTcpPort(tcpPort);
    // Four windows, each of 60 holding registers, one after the other.
    for (int window = 1; window <= PollWindowCount; ++window) {
        if (window > 1)
            screen->findChild<QPushButton*>(QStringLiteral("cmdzj"))->click();
        screen->findChild<QLineEdit*>(QStringLiteral("Textqs%1").arg(window))
            ->setText(QString::number(1 + MaxWindowLength * (window - 1)));
        screen->findChild<QLineEdit*>(QStringLiteral("Textcd%1").arg(window))->setText(QString::number(MaxWindowLength));
        auto* functions = screen->findChild<QComboBox*>(QStringLiteral("Cbgnm%1").arg(window));
        const int holdingRegisters = 2;
        functions->setCurrentIndex(holdingRegisters);
        emit functions->activated(holdingRegisters);
    }
    return screen;
}

std::optional<ScreenCost> measureScreenKind(StallTimingApplication& application, ScreenKind kind,
                                            Transport transport, const ModbusTestSlave& slave,
                                            const ModbusTestSlave& mbpollSlave, int requests,
                                            std::chrono::milliseconds period)
{
    LivePlatform platform;
    SharedState state;
    state.protocolIsRtu = transport == Transport::Rtu ? True16 : False16;
    if (transport == Transport::Rtu)
        platform.mapPort(1, slave.devicePath());

    const std::unique_ptr<QWidget> screen = openScreen(kind, state, platform, slave.port());
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    screen->findChild<QLineEdit*>(QStringLiteral("Tip"))->setText(QStringLiteral("127.0.0.1"));
    screen->show();
    // As the operator's click does, the button takes the focus.
    const char* connect = transport == Transport::Rtu ? "cmdopencom" : "lianjie";
    auto* button = screen->findChild<QPushButton*>(QString::fromLatin1(connect));
    button->setFocus(Qt::MouseFocusReason);
    button->click();

    auto cost = measureScreen(application, *screen->findChild<Timer*>(QStringLiteral("Timerfs")),
                              {&slave, &mbpollSlave}, requests, period);
    for (const QString& message : platform.recordedMessages.texts)
        std::printf("    the screen said: %s\n", message.toLocal8Bit().constData());
    return cost;
}

QStringList mbpollArguments(Transport transport, const ModbusTestSlave& slave, std::chrono::milliseconds period,
                            MbpollRead read)
{
    const QStringList reading = {QStringLiteral("-a"), QStringLiteral("1"), QStringLiteral("-t"), QStringLiteral("4"),
                                 QStringLiteral("-r"), QString::number(read.firstReference), QStringLiteral("-c"),
                                 QString::number(read.count), QStringLiteral("-l"), QString::number(period.count()),
                                 QStringLiteral("-o"), QStringLiteral("1")};
    if (transport == Transport::Tcp)
        return QStringList{QStringLiteral("-m"), QStringLiteral("tcp"), QStringLiteral("-p"),
                           QString::number(slave.port())}
               + reading + QStringList{QStringLiteral("127.0.0.1")};
    return QStringList{QStringLiteral("-m"), QStringLiteral("rtu"), QStringLiteral("-b"), QStringLiteral("19200"),
                       QStringLiteral("-P"), QStringLiteral("even")}
           + reading + QStringList{slave.devicePath()};
}

double milliseconds(std::chrono::nanoseconds duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

std::unique_ptr<ModbusTestSlave> makeSlave(Transport transport)
{
    if (transport == Transport::Tcp)
        return std::make_unique<ModbusTestSlave>(ModbusTestSlave::Tcp{});
    return std::make_unique<ModbusTestSlave>(ModbusTestSlave::Rtu{1});
}

// One screen over one transport, and mbpoll side by side, each with its slave.
bool benchmark(StallTimingApplication& application, ScreenKind kind, Transport transport, int requests,
               bool changing)
{
    const char* screenName = kind == ScreenKind::ZarnF ? "ZarnF screen  " : "generic screen";
    // The screen's send period: 100 ms over TCP, 150 ms at 19200 baud.
    const std::chrono::milliseconds period = transport == Transport::Tcp ? 100ms : 150ms;
    const char* name = transport == Transport::Tcp ? "TCP loopback" : "RTU on a pty pair, 19200 baud";
    const std::unique_ptr<ModbusTestSlave> slave = makeSlave(transport);
    const std::unique_ptr<ModbusTestSlave> mbpollSlave = makeSlave(transport);
    PlantValues plant(*slave, changing);
    PlantValues mbpollPlant(*mbpollSlave, changing);

    std::printf("%s, %s, every %lld ms, %d requests each, values %s\n",
                kind == ScreenKind::ZarnF ? "ZarnF" : "generic screen, 4 windows of 60 holding registers", name,
                static_cast<long long>(period.count()), requests, changing ? "changing once a second" : "steady");
    MbpollRun mbpoll(mbpollArguments(transport, *mbpollSlave, period, mbpollReadBeside(kind)));
    if (!mbpoll.start(*mbpollSlave)) {
        std::printf("  mbpoll: cannot be run (is it installed?)\n");
        return false;
    }
    const auto screen = measureScreenKind(application, kind, transport, *slave, *mbpollSlave, requests, period);
    const auto mbpollCost = mbpoll.finish(requests);
    if (!screen || !mbpollCost) {
        std::printf("  %s did not poll\n", screen ? "mbpoll" : "the screen");
        return false;
    }
    std::printf("  %s %7.3f ms CPU per request   longest event-loop stall %.2f ms   peak memory %.1f MB"
                "   threads %d\n",
                screenName, milliseconds(screen->perRequest), milliseconds(screen->longestStall),
                screen->peakMegabytes, screen->threads);
    std::printf("  mbpoll         %7.3f ms CPU per request\n", milliseconds(mbpollCost->perRequest));
    std::printf("  ratio          %7.2f\n", milliseconds(screen->perRequest) / milliseconds(mbpollCost->perRequest));
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    StallTimingApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption requestsOption(QStringLiteral("requests"), QStringLiteral("Requests of each poller."),
                                            QStringLiteral("N"), QStringLiteral("300"));
    const QCommandLineOption transportOption(QStringLiteral("transport"), QStringLiteral("tcp, rtu or both."),
                                             QStringLiteral("which"), QStringLiteral("both"));
    const QCommandLineOption valuesOption(QStringLiteral("values"),
                                          QStringLiteral("changing (once a second, as on a plant) or steady."),
                                          QStringLiteral("how"), QStringLiteral("changing"));
    const QCommandLineOption screenOption(QStringLiteral("screen"), QStringLiteral("zarnf, generic or both."),
                                          QStringLiteral("which"), QStringLiteral("both"));
    parser.addOptions({requestsOption, transportOption, valuesOption, screenOption});
    parser.process(app);
    const QString screens = parser.value(screenOption);
    const int requests = std::max(2, parser.value(requestsOption).toInt());
    const QString which = parser.value(transportOption);
    const bool changing = parser.value(valuesOption) != QLatin1String("steady");

    bool ok = true;
    for (const ScreenKind kind : {ScreenKind::ZarnF, ScreenKind::Generic}) {
        if (screens != QLatin1String("both") && (kind == ScreenKind::ZarnF) != (screens == QLatin1String("zarnf")))
            continue;
        if (which != QLatin1String("rtu"))
            ok = benchmark(app, kind, Transport::Tcp, requests, changing) && ok;
        if (which != QLatin1String("tcp"))
            ok = benchmark(app, kind, Transport::Rtu, requests, changing) && ok;
    }
    return ok ? 0 : 1;
}
