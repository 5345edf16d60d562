#include "platform/TIdTCPClient.h"
#include "platform/PollWait.h"

#include "platform/DroppedErrors.h"
#include "platform/Exceptions.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

[[noreturn]] void Fail(const QString &what)
{
    throw Exception(what);
}

[[noreturn]] void FailErrno(int err)
{
    Fail(QStringLiteral("Socket Error # %1\n%2").arg(err).arg(QString::fromLocal8Bit(std::strerror(err))));
}

using Clock = std::chrono::steady_clock;
using Deadline = std::optional<Clock::time_point>; // none: no limit

Deadline After(int ms)
{
    if (ms < 0)
        return std::nullopt;
    return Clock::now() + std::chrono::milliseconds(ms);
}

// The milliseconds left until the deadline, for poll (-1: no limit).
int MsLeft(const Deadline &deadline)
{
    return deadline ? MsUntil(*deadline) : -1;
}

[[noreturn]] void FailResolve(int r)
{
    Fail(QStringLiteral("Socket Error # %1\n%2").arg(r).arg(QString::fromLocal8Bit(::gai_strerror(r))));
}

// Starts a connect to one address and waits for it until the deadline; returns the connected
// socket, non-blocking, or -1 with err.
int ConnectOne(const addrinfo *ai, const Deadline &deadline, int &err)
{
    const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai->ai_protocol);
    if (fd < 0) {
        err = errno;
        return -1;
    }
    int r = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
    if (r != 0 && errno == EINPROGRESS) {
        const int ready = PollWait(fd, POLLOUT, MsLeft(deadline));
        if (ready <= 0) {
            err = ready == 0 ? ETIMEDOUT : errno;
            ::close(fd);
            return -1;
        }
        // The connect's outcome; a socket that cannot tell it has not connected.
        socklen_t len = sizeof err;
        err = 0;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
            err = errno;
        r = err == 0 ? 0 : -1;
    } else if (r != 0) {
        err = errno;
    }
    // Each byte goes out at once, as the board expects its frames.
    const int one = 1;
    if (r == 0 && ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) != 0) {
        err = errno;
        r = -1;
    }
    if (r != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

struct TIdTCPClient::Lookup {
    QByteArray host, port;
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    int result = 0;
    addrinfo *list = nullptr;
    ~Lookup()
    {
        if (list)
            ::freeaddrinfo(list);
    }
};

namespace {

addrinfo Hints(int flags)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags;
    return hints;
}

} // namespace

TIdTCPClient::~TIdTCPClient()
{
    Disconnect();
}

void TIdTCPClient::Connect()
{
    if (fd_ >= 0)
        Fail(QStringLiteral("Already connected."));
    const Deadline deadline = After(ConnectTimeout > 0 ? ConnectTimeout : -1);
    const QByteArray host = Host.toUtf8();
    const QByteArray port = QByteArray::number(Port);
    // An address in numbers needs no name service.
    addrinfo hints = Hints(AI_NUMERICHOST | AI_NUMERICSERV);
    addrinfo *list = nullptr;
    int r = ::getaddrinfo(host.constData(), port.constData(), &hints, &list);
    if (r == EAI_NONAME) {
        if (!deadline) {
            hints = Hints(AI_NUMERICSERV);
            r = ::getaddrinfo(host.constData(), port.constData(), &hints, &list);
        } else {
            // The name service may take seconds (a name server that does not answer): the
            // name is resolved by a thread of its own, waited for until the deadline.
            std::shared_ptr<Lookup> lookup = lookup_;
            if (!lookup || lookup->host != host || lookup->port != port) {
                lookup = std::make_shared<Lookup>();
                lookup->host = host;
                lookup->port = port;
                std::thread([lookup] {
                    const addrinfo h = Hints(AI_NUMERICSERV);
                    addrinfo *found = nullptr;
                    const int result =
                        ::getaddrinfo(lookup->host.constData(), lookup->port.constData(), &h, &found);
                    std::lock_guard<std::mutex> g(lookup->m);
                    lookup->result = result;
                    lookup->list = found;
                    lookup->done = true;
                    lookup->cv.notify_all();
                }).detach();
                lookup_ = lookup;
            }
            std::unique_lock<std::mutex> lock(lookup->m);
            if (!lookup->cv.wait_until(lock, *deadline, [&] { return lookup->done; }))
                Fail(QStringLiteral("Connect timed out."));
            lookup_.reset();
            r = lookup->result;
            list = std::exchange(lookup->list, nullptr);
        }
    }
    if (r != 0)
        FailResolve(r);
    int err = ECONNREFUSED;
    for (const addrinfo *ai = list; ai && fd_ < 0; ai = ai->ai_next)
        fd_ = ConnectOne(ai, deadline, err);
    ::freeaddrinfo(list);
    if (fd_ < 0) {
        if (err == ETIMEDOUT)
            Fail(QStringLiteral("Connect timed out."));
        FailErrno(err);
    }
}

bool TIdTCPClient::Connected()
{
    if (fd_ < 0)
        return false;
    // A readable socket with nothing to read has been closed by the peer.
    char c;
    const ssize_t r = ::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    if (r == 0 || (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        Disconnect();
        return false;
    }
    return true;
}

void TIdTCPClient::Disconnect()
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
}

void TIdTCPClient::Write(const uint8_t *data, int count)
{
    if (fd_ < 0)
        Fail(QStringLiteral("Not Connected"));
    // A peer that has closed its end is found before the write, not one write later.
    if (!Connected())
        Fail(QStringLiteral("Connection Closed Gracefully."));
    // The socket does not block: a write that finds its buffers full waits for room, for the
    // time that is left of the write time-out.
    const Deadline deadline = After(WriteTimeout);
    int sent = 0;
    while (sent < count) {
        const ssize_t r = ::send(fd_, data + sent, static_cast<size_t>(count - sent), MSG_NOSIGNAL);
        if (r > 0) {
            sent += static_cast<int>(r);
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const int ready = PollWait(fd_, POLLOUT, MsLeft(deadline));
            if (ready < 0)
                FailErrno(errno);
            if (ready == 0)
                FailErrno(ETIMEDOUT);
            continue; // room, or an error that the next send reports
        }
        FailErrno(r < 0 ? errno : EPIPE);
    }
}

QByteArray TIdTCPClient::ReadAvailable()
{
    if (fd_ < 0)
        Fail(QStringLiteral("Not Connected"));
    QByteArray out;
    const int ready = PollWait(fd_, POLLIN, ReadTimeout < 0 ? -1 : ReadTimeout);
    if (ready < 0)
        FailErrno(errno);
    if (ready == 0)
        return out;
    char buf[4096];
    for (;;) {
        const ssize_t r = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
        if (r > 0) {
            out.append(buf, r);
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return out;
        // Closed by the peer, or failed: what came before is still the answer.
        if (!out.isEmpty())
            return out;
        if (r == 0)
            Fail(QStringLiteral("Connection Closed Gracefully."));
        FailErrno(errno);
    }
}

bool TIdTCPClient::WriteByte(uint8_t b)
{
    try {
        Write(&b, 1);
        return true;
    } catch (const Exception &) {
        // The link latches the failure and says nothing: the reason goes to the log, once a
        // minute, not once a byte.
        LogDroppedException("the TCP write of the board link");
        return false;
    }
}

int TIdTCPClient::ReceiveAnswer(uint8_t *buf, int n)
{
    QByteArray data;
    try {
        data = ReadAvailable();
    } catch (const Exception &) {
        // A failed receive reads as no answer; the reason goes to the log.
        LogDroppedException("the TCP read of the board link");
        return 0;
    }
    const int count = static_cast<int>(std::min<qsizetype>(data.size(), n));
    std::memcpy(buf, data.constData(), static_cast<size_t>(count));
    return count;
}

} // namespace platform
