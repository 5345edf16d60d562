/*
 * Plays the board's side of a TCP link on loopback. The constructor binds a listener on a port the
 * kernel picks, Accept takes one connection at a time, and Read and Write move bytes over it.
 * Write and CloseConnection block until the other end has acknowledged what was sent, so the
 * program under test has the bytes or the close before the test goes on.
 */
#include "support/TcpPeer.h"
#include "support/WaitFor.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

int OpenLoopbackListener(uint16_t &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // `a` is zeroed, so it binds port 0 and the kernel picks a free port; getsockname then reads
    // that port back into `a`.
    if (fd < 0 || ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0 ||
        ::bind(fd, reinterpret_cast<sockaddr *>(&a), len) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw std::runtime_error("listener failed");
    }
    port = ntohs(a.sin_port);
    return fd;
}

TcpPeer::TcpPeer()
{
    listener_ = OpenLoopbackListener(port_);
}

TcpPeer::~TcpPeer()
{
    if (conn_ >= 0)
        ::close(conn_);
    StopListening();
}

bool TcpPeer::Accept(int timeoutMs)
{
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return false;
    // A new connection replaces the previous one, which is closed (with its close delivered)
    // first.
    CloseConnection();
    conn_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    return conn_ >= 0;
}

QByteArray TcpPeer::Read(int timeoutMs, int quietMs)
{
    QByteArray out;
    int wait = timeoutMs;
    for (;;) {
        pollfd p{conn_, POLLIN, 0};
        if (::poll(&p, 1, wait) <= 0)
            return out;
        char buf[4096];
        const ssize_t r = ::recv(conn_, buf, sizeof buf, 0);
        if (r <= 0)
            return out;
        out.append(buf, r);
        // After the first bytes arrive, a silence of quietMs ends the read. A burst split across
        // segments therefore comes back as one result.
        wait = quietMs;
    }
}

void TcpPeer::Write(const QByteArray &bytes)
{
    ::send(conn_, bytes.constData(), bytes.size(), MSG_NOSIGNAL);
    WaitDelivered();
}

void TcpPeer::WaitDelivered() const
{
    // SIOCOUTQ: what is sent but not yet acknowledged, the close included. On loopback the
    // other end acknowledges as soon as the bytes are in its receive queue.
    WaitFor(
        [this] {
            int pending = 0;
            // An ioctl error also ends the wait, as does an empty send queue.
            return ::ioctl(conn_, SIOCOUTQ, &pending) != 0 || pending == 0;
        },
        5000);
}

void TcpPeer::CloseConnection()
{
    if (conn_ < 0)
        return;
    ::shutdown(conn_, SHUT_WR);
    WaitDelivered();
    ::close(conn_);
    conn_ = -1;
}

void TcpPeer::StopListening()
{
    if (listener_ >= 0)
        ::close(listener_);
    listener_ = -1;
}
