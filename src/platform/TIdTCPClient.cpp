#include "platform/TIdTCPClient.h"
#include "platform/PollWait.h"

#include "platform/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

// Starts a connect to one address and waits for it; returns the connected socket or -1 with err.
int ConnectOne(const addrinfo *ai, int timeout, int &err)
{
    const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai->ai_protocol);
    if (fd < 0) {
        err = errno;
        return -1;
    }
    int r = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
    if (r != 0 && errno == EINPROGRESS) {
        const int ready = PollWait(fd, POLLOUT, timeout);
        if (ready <= 0) {
            err = ready == 0 ? ETIMEDOUT : errno;
            ::close(fd);
            return -1;
        }
        socklen_t len = sizeof err;
        err = 0;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
        r = err == 0 ? 0 : -1;
    } else if (r != 0) {
        err = errno;
    }
    if (r != 0) {
        ::close(fd);
        return -1;
    }
    // Writes block as a plain socket's do; reads wait by poll.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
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
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *list = nullptr;
    const QByteArray host = Host.toUtf8();
    const QByteArray port = QByteArray::number(Port);
    if (const int r = ::getaddrinfo(host.constData(), port.constData(), &hints, &list); r != 0)
        Fail(QStringLiteral("Socket Error # %1\n%2").arg(r).arg(QString::fromLocal8Bit(::gai_strerror(r))));
    int err = ECONNREFUSED;
    const int timeout = ConnectTimeout > 0 ? ConnectTimeout : -1;
    for (const addrinfo *ai = list; ai && fd_ < 0; ai = ai->ai_next)
        fd_ = ConnectOne(ai, timeout, err);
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
    int sent = 0;
    while (sent < count) {
        const ssize_t r = ::send(fd_, data + sent, static_cast<size_t>(count - sent), MSG_NOSIGNAL);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            FailErrno(r < 0 ? errno : EPIPE);
        sent += static_cast<int>(r);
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
        return false;
    }
}

int TIdTCPClient::ReceiveAnswer(uint8_t *buf, int n)
{
    QByteArray data;
    try {
        data = ReadAvailable();
    } catch (const Exception &) {
        return 0;
    }
    const int count = static_cast<int>(std::min<qsizetype>(data.size(), n));
    std::memcpy(buf, data.constData(), static_cast<size_t>(count));
    return count;
}

} // namespace platform
