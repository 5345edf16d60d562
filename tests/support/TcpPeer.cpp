#include "support/TcpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

TcpPeer::TcpPeer()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr *>(&a), len) != 0 ||
        ::listen(listener_, 4) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr *>(&a), &len) != 0)
        throw std::runtime_error("listener failed");
    port_ = ntohs(a.sin_port);
}

TcpPeer::~TcpPeer()
{
    CloseConnection();
    StopListening();
}

bool TcpPeer::Accept(int timeoutMs)
{
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return false;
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
        wait = quietMs;
    }
}

void TcpPeer::Write(const QByteArray &bytes)
{
    ::send(conn_, bytes.constData(), bytes.size(), MSG_NOSIGNAL);
}

void TcpPeer::CloseConnection()
{
    if (conn_ >= 0)
        ::close(conn_);
    conn_ = -1;
}

void TcpPeer::StopListening()
{
    if (listener_ >= 0)
        ::close(listener_);
    listener_ = -1;
}
