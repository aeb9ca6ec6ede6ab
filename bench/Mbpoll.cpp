#include "Mbpoll.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace {

std::optional<pid_t> spawn(const QStringList& arguments)
{
    std::vector<QByteArray> texts{QByteArrayLiteral("mbpoll")};
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        // It ends with the benchmark, however that ends. Its output goes
        // nowhere; writing it is part of what it costs.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        execvp("mbpoll", argv.data());
        _exit(127);
    }
    return pid;
}

// The CPU the child used, once it has ended.
std::chrono::nanoseconds reap(pid_t pid, bool stop)
{
    if (stop)
        kill(pid, SIGINT);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    using namespace std::chrono;
    return seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

}  // namespace

MbpollRun::MbpollRun(QStringList arguments) : arguments_(std::move(arguments)) {}

MbpollRun::~MbpollRun()
{
    if (pid_)
        reap(*pid_, true);
}

bool MbpollRun::start(const ModbusTestSlave& slave)
{
    QStringList pollOnce = arguments_;
    pollOnce.insert(pollOnce.size() - 1, QStringLiteral("-1"));
    const auto once = spawn(pollOnce);
    if (!once)
        return false;
    startUp_ = reap(*once, false);

    slave_ = &slave;
    requestsBefore_ = slave.requestCount();
    pid_ = spawn(arguments_);
    return pid_.has_value();
}

std::optional<MbpollCost> MbpollRun::finish(int requests)
{
    if (!pid_)
        return std::nullopt;
    const pid_t pid = *std::exchange(pid_, std::nullopt);
    while (slave_->requestCount() - requestsBefore_ < requests) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::chrono::nanoseconds cpu = reap(pid, true);
    const int polled = slave_->requestCount() - requestsBefore_;
    if (polled < 2)
        return std::nullopt;
    return MbpollCost{polled, (cpu - startUp_) / (polled - 1)};
}
