/*
 * Gives a test a raw, non-blocking pseudo-terminal master whose slave is reached through a
 * symlink; Bring replaces any previous pair, TakeAway drops it, the reads poll the master with
 * time limits, and Write retries until every byte is taken.
 */
#include "support/PtyPeer.h"

#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

PtyPeer::PtyPeer(QString linkPath) : linkPath_(std::move(linkPath))
{
    Bring();
}

PtyPeer::~PtyPeer()
{
    TakeAway();
}

void PtyPeer::Bring()
{
    TakeAway();
    int m = -1, s = -1;
    char name[256] = {};
    if (::openpty(&m, &s, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    termios t{};
    ::tcgetattr(m, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(m, TCSANOW, &t);
    ::fcntl(m, F_SETFL, ::fcntl(m, F_GETFL) | O_NONBLOCK);
    master_ = m;
    // The near end is opened by the link; ours is closed so only the link holds it.
    ::close(s);
    // symlink fails when the path exists, so a stale link is removed first.
    QFile::remove(linkPath_);
    if (::symlink(name, QFile::encodeName(linkPath_).constData()) != 0)
        throw std::runtime_error("symlink failed");
}

void PtyPeer::TakeAway()
{
    QFile::remove(linkPath_);
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
}

QByteArray PtyPeer::Read(int timeoutMs, int quietMs)
{
    QByteArray out;
    int wait = timeoutMs;
    for (;;) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, wait) <= 0 || !(p.revents & POLLIN))
            return out;
        char buf[4096];
        const ssize_t r = ::read(master_, buf, sizeof buf);
        if (r <= 0)
            return out;
        out.append(buf, r);
        // After the first chunk only quietMs of silence ends the read; with 1000 and 50, bytes
        // arriving every 20 ms keep it reading past the first second.
        wait = quietMs;
    }
}

QByteArray PtyPeer::ReadCount(int count, int timeoutMs)
{
    QByteArray out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (out.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0 || !(p.revents & POLLIN))
            break;
        char buf[4096];
        // Asks for at most the bytes still missing, so none beyond count are taken from the line.
        const ssize_t r = ::read(master_, buf, std::min<size_t>(sizeof buf, count - out.size()));
        if (r <= 0)
            break;
        out.append(buf, r);
    }
    return out;
}

void PtyPeer::Drain()
{
    char buf[4096];
    while (::read(master_, buf, sizeof buf) > 0) {
    }
}

void PtyPeer::Write(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t r = ::write(master_, bytes.constData() + done, bytes.size() - done);
        if (r > 0)
            done += r;
        else {
            // When nothing was written, waits up to 100 ms for room before trying again.
            pollfd p{master_, POLLOUT, 0};
            ::poll(&p, 1, 100);
        }
    }
}
