#include "ModbusTestSlave.h"

#include "core/FrameLayout.h"

#include <modbus.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <time.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

constexpr int SilenceMilliseconds = 20;

[[noreturn]] void throwSystemError(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

int checked(int result, const char* what)
{
    if (result < 0)
        throwSystemError(what);
    return result;
}

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// An RTU frame's last two bytes made its CRC again.
void reseal(Bytes& frame)
{
    const auto crc = ModbusCrc16(frame);
    frame[frame.size() - 2] = crc[0];
    frame[frame.size() - 1] = crc[1];
}

}  // namespace

ModbusTestSlave::ModbusTestSlave(WireForm form, modbus_t* context)
    : form_(form), context_(context), map_(modbus_mapping_new(MapSize, MapSize, MapSize, MapSize))
{
    if (!context_ || !map_)
        throwSystemError("libmodbus");
    int capture[2];
    checked(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, capture), "socketpair");
    captureIn_ = capture[0];
    captureOut_ = capture[1];
    checked(::fcntl(captureOut_, F_SETFL, O_NONBLOCK), "fcntl");
    modbus_set_socket(context_, captureIn_);
    int wake[2];
    checked(::pipe2(wake, O_CLOEXEC | O_NONBLOCK), "pipe");
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
}

ModbusTestSlave::ModbusTestSlave(Tcp where)
    : ModbusTestSlave(WireForm::Tcp, modbus_new_tcp("127.0.0.1", where.port))
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(where.port);
    if (::inet_pton(AF_INET, where.address.toLatin1().constData(), &address.sin_addr) != 1
        || (ntohl(address.sin_addr.s_addr) >> 24) != 127)
        throw std::invalid_argument("the test slave listens on loopback addresses only");

    listener_ = checked(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0), "socket");
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    checked(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), "bind");
    checked(::listen(listener_, 8), "listen");
    socklen_t length = sizeof address;
    checked(::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length), "getsockname");
    port_ = ntohs(address.sin_port);
    start();
}

ModbusTestSlave::ModbusTestSlave(Rtu where)
    : ModbusTestSlave(WireForm::Rtu, modbus_new_rtu("/dev/null", 19200, 'E', 8, 1))
{
    station_ = where.station;
    if (where.line) {
        lineOwner_ = where.line;
        devicePath_ = lineOwner_->devicePath_;
        cpuClock_ = lineOwner_->cpuClock_;
        std::lock_guard lock(lineOwner_->lineMutex_);
        lineOwner_->lineMates_.push_back(this);
        return;
    }
    // The program opens the terminal side and the slave serves the master
    // side, which libmodbus cannot open; it only builds the replies here, so
    // its device name above is a placeholder.
    // Raw from the start, and so again whenever the program closes its side
    // (QSerialPort restores what it found): a cooked line would echo the
    // slave's bytes back to it.
    termios raw{};
    ::cfmakeraw(&raw);
    raw.c_cflag |= CLOCAL | CREAD;
    checked(::openpty(&ptyMaster_, &ptySlave_, nullptr, &raw, nullptr), "openpty");
    std::array<char, 128> name{};
    checked(::ptsname_r(ptyMaster_, name.data(), name.size()) == 0 ? 0 : -1, "ptsname");
    devicePath_ = QString::fromLocal8Bit(name.data());
    start();
}

ModbusTestSlave::~ModbusTestSlave()
{
    stopping_ = true;
    wakeUp();
    if (lineOwner_) {
        // Waits for a request the line's thread is serving here.
        std::lock_guard lock(lineOwner_->lineMutex_);
        std::erase(lineOwner_->lineMates_, this);
    }
    if (thread_.joinable())
        thread_.join();
    for (int* fd : {&listener_, &ptyMaster_, &ptySlave_, &wakeRead_, &wakeWrite_, &captureIn_, &captureOut_})
        closeFd(*fd);
    modbus_mapping_free(map_);
    modbus_free(context_);
}

void ModbusTestSlave::start()
{
    thread_ = std::thread([this] { run(); });
    checked(::pthread_getcpuclockid(thread_.native_handle(), &cpuClock_) == 0 ? 0 : -1, "pthread_getcpuclockid");
}

termios ModbusTestSlave::line() const
{
    if (lineOwner_)
        return lineOwner_->line();
    termios settings{};
    checked(::tcgetattr(ptySlave_, &settings), "tcgetattr");
    return settings;
}

void ModbusTestSlave::misbehave(const Fault& fault, int requests)
{
    std::lock_guard lock(mutex_);
    faults_.insert(faults_.end(), requests, fault);
}

void ModbusTestSlave::misbehaveOn(std::uint8_t functionCode, const Fault& fault)
{
    std::lock_guard lock(mutex_);
    functionFaults_.emplace_back(functionCode, fault);
}

std::vector<Bytes> ModbusTestSlave::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

int ModbusTestSlave::requestCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(requests_.size());
}

std::chrono::nanoseconds ModbusTestSlave::cpuTime() const
{
    timespec used{};
    checked(::clock_gettime(cpuClock_, &used), "clock_gettime");
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

void ModbusTestSlave::clearRequests()
{
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void ModbusTestSlave::dropConnections()
{
    dropping_ = true;
    wakeUp();
}

// What the thread is to do is in the flags; this only ends its wait.
void ModbusTestSlave::wakeUp() const
{
    const char any = 0;
    [[maybe_unused]] const auto written = ::write(wakeWrite_, &any, 1);
}

void ModbusTestSlave::checkAddress(int address)
{
    if (address < 0 || address >= MapSize)
        throw std::out_of_range("address outside the test slave's map");
}

void ModbusTestSlave::setCoil(int address, bool on)
{
    checkAddress(address);
    std::lock_guard lock(mutex_);
    map_->tab_bits[address] = on;
}

bool ModbusTestSlave::coil(int address) const
{
    checkAddress(address);
    std::lock_guard lock(mutex_);
    return map_->tab_bits[address];
}

void ModbusTestSlave::setDiscreteInput(int address, bool on)
{
    checkAddress(address);
    std::lock_guard lock(mutex_);
    map_->tab_input_bits[address] = on;
}

bool ModbusTestSlave::discreteInput(int address) const
{
    checkAddress(address);
    std::lock_guard lock(mutex_);
    return map_->tab_input_bits[address];
}

void ModbusTestSlave::setHoldingRegister(int address, std::uint16_t value)
{
    checkAddress(address);
    std::lock_guard lock(mutex_);
    map_->tab_registers[address] = value;
}

std::uint16_t ModbusTestSlave::holdingRegister(int address) const
{
    checkAddress(address);
    std::lock_guard lock(mutex_);
    return map_->tab_registers[address];
}

void ModbusTestSlave::setInputRegister(int address, std::uint16_t value)
{
    checkAddress(address);
    std::lock_guard lock(mutex_);
    map_->tab_input_registers[address] = value;
}

std::uint16_t ModbusTestSlave::inputRegister(int address) const
{
    checkAddress(address);
    std::lock_guard lock(mutex_);
    return map_->tab_input_registers[address];
}

void ModbusTestSlave::run()
{
    std::vector<Peer> peers;
    if (form_ == WireForm::Rtu)
        peers.push_back({ptyMaster_, {}});

    while (!stopping_) {
        if (dropping_.exchange(false) && form_ == WireForm::Tcp) {
            // Those the slave has not yet taken in count as connected too.
            acceptClients(peers);
            for (Peer& peer : peers)
                closeFd(peer.fd);
            peers.clear();
        }

        std::vector<pollfd> watched{{wakeRead_, POLLIN, 0}};
        if (listener_ >= 0)
            watched.push_back({listener_, POLLIN, 0});
        const std::size_t firstPeer = watched.size();
        bool midFrame = false;
        for (const Peer& peer : peers) {
            watched.push_back({peer.fd, POLLIN, 0});
            midFrame = midFrame || !peer.pending.empty();
        }

        const int ready = ::poll(watched.data(), watched.size(), midFrame ? SilenceMilliseconds : -1);
        if (ready < 0 && errno != EINTR)
            return;
        if (ready == 0) {
            for (Peer& peer : peers)
                if (!peer.pending.empty())
                    serveLine(peer.fd, std::exchange(peer.pending, {}), false);
            continue;
        }
        if (watched[0].revents) {
            drainWake();
            continue;
        }
        if (listener_ >= 0 && (watched[1].revents & POLLIN))
            acceptClients(peers);
        for (std::size_t i = 0; i < peers.size() && firstPeer + i < watched.size(); ++i)
            if (watched[firstPeer + i].revents && !readFrom(peers[i]))
                closeFd(peers[i].fd);
        std::erase_if(peers, [](const Peer& peer) { return peer.fd < 0; });
    }
}

// The listener does not block: a client may give up between poll() and accept().
void ModbusTestSlave::acceptClients(std::vector<Peer>& peers) const
{
    int client;
    while ((client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
        const int yes = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        peers.push_back({client, {}});
    }
}

// False when the client has gone.
bool ModbusTestSlave::readFrom(Peer& peer)
{
    std::array<std::uint8_t, 512> chunk;
    const ssize_t count = ::read(peer.fd, chunk.data(), chunk.size());
    if (count <= 0)
        return form_ == WireForm::Rtu || (count < 0 && errno == EAGAIN);
    peer.pending.insert(peer.pending.end(), chunk.begin(), chunk.begin() + count);
    while (const std::size_t length = frameLength(peer.pending)) {
        const Bytes request(peer.pending.begin(), peer.pending.begin() + length);
        peer.pending.erase(peer.pending.begin(), peer.pending.begin() + length);
        serveLine(peer.fd, request, true);
        if (stopping_)
            break;
    }
    return true;
}

// The length of the request at the start of `pending` once all of it is
// there, else 0.
std::size_t ModbusTestSlave::frameLength(const Bytes& pending) const
{
    std::size_t length = 0;
    if (form_ == WireForm::Tcp) {
        if (pending.size() >= 6)
            length = 6 + (pending[4] << 8 | pending[5]);
    } else if (pending.size() >= 2) {
        const std::uint8_t function = pending[1];
        if (function >= 1 && function <= 6)
            length = 8;
        else if ((function == 15 || function == 16) && pending.size() >= 7)
            length = 9 + pending[6];
    }
    return length > 0 && pending.size() >= length ? length : 0;
}

// Every slave on the line sees the request; the one it names answers.
void ModbusTestSlave::serveLine(int fd, const Bytes& request, bool complete)
{
    serve(fd, request, complete);
    std::lock_guard lock(lineMutex_);
    for (ModbusTestSlave* mate : lineMates_)
        mate->serve(fd, request, complete);
}

void ModbusTestSlave::serve(int fd, const Bytes& request, bool complete)
{
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    if (!answers(request, complete))
        return;

    std::optional<Fault> fault;
    {
        std::lock_guard lock(mutex_);
        const std::size_t at = form_ == WireForm::Tcp ? TcpFrame::Function : RtuFrame::Function;
        const auto forFunction = std::find_if(functionFaults_.begin(), functionFaults_.end(), [&](const auto& entry) {
            return request.size() > at && request[at] == entry.first;
        });
        if (forFunction != functionFaults_.end()) {
            fault = std::move(forFunction->second);
            functionFaults_.erase(forFunction);
        } else if (!faults_.empty()) {
            fault = std::move(faults_.front());
            faults_.pop_front();
        }
    }
    Bytes answer = reply(request, fault ? &*fault : nullptr);
    if (fault) {
        const int late = fault->kind == Fault::Kind::Delay ? fault->amount : fault->lateBy;
        if (late > 0 && !pause(late))
            return;
        alter(answer, *fault);
    }
    send(fd, answer);
}

bool ModbusTestSlave::answers(const Bytes& request, bool complete) const
{
    if (!complete)
        return false;
    if (form_ == WireForm::Tcp)
        return request.size() >= 8;
    return request.size() >= 4 && request[0] == station_ && rtuCrcMatches(request);
}

// The reply libmodbus builds, caught on its way out.
Bytes ModbusTestSlave::reply(const Bytes& request, const Fault* fault)
{
    // libmodbus reads the fields of a request at fixed places, whatever its length.
    std::array<std::uint8_t, MODBUS_MAX_ADU_LENGTH> adu{};
    std::copy_n(request.begin(), std::min(request.size(), adu.size()), adu.begin());
    {
        std::lock_guard lock(mutex_);
        if (fault && fault->kind == Fault::Kind::Exception)
            modbus_reply_exception(context_, adu.data(), fault->amount);
        else
            modbus_reply(context_, adu.data(), static_cast<int>(request.size()), map_);
    }
    Bytes built;
    std::array<std::uint8_t, 512> chunk;
    ssize_t count;
    while ((count = ::recv(captureOut_, chunk.data(), chunk.size(), 0)) > 0)
        built.insert(built.end(), chunk.begin(), chunk.begin() + count);
    return built;
}

void ModbusTestSlave::alter(Bytes& reply, const Fault& fault) const
{
    const bool rtu = form_ == WireForm::Rtu;
    switch (fault.kind) {
    case Fault::Kind::NoReply:
        reply.clear();
        break;
    case Fault::Kind::Delay:
    case Fault::Kind::Exception:
        break;
    case Fault::Kind::OtherStation:
        ++reply[rtu ? 0 : 6];
        if (rtu)
            reseal(reply);
        break;
    case Fault::Kind::BadCrc:
        if (rtu)
            reply.back() ^= 0xFF;
        break;
    case Fault::Kind::CutShort:
        reply.resize(std::min(reply.size(), static_cast<std::size_t>(std::max(fault.amount, 0))));
        break;
    case Fault::Kind::Replace:
        reply = fault.bytes;
        break;
    }
}

// Waits, but not past the slave's end: false when it is stopping.
bool ModbusTestSlave::pause(int milliseconds)
{
    using namespace std::chrono;
    const auto end = steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!stopping_) {
        const auto left = duration_cast<std::chrono::milliseconds>(end - steady_clock::now()).count();
        if (left <= 0)
            return true;
        pollfd wake{wakeRead_, POLLIN, 0};
        if (::poll(&wake, 1, static_cast<int>(left)) > 0)
            drainWake();
    }
    return false;
}

void ModbusTestSlave::drainWake() const
{
    char drained[16];
    while (::read(wakeRead_, drained, sizeof drained) > 0) {
    }
}

void ModbusTestSlave::send(int fd, const Bytes& bytes) const
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count = form_ == WireForm::Tcp
                                  ? ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL)
                                  : ::write(fd, bytes.data() + sent, bytes.size() - sent);
        if (count <= 0)
            return;
        sent += count;
    }
}
