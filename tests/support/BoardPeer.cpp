/*
 * Plays the boards' side of a loopback TCP link. A background thread accepts one connection at a
 * time and appends every received byte to a log. It splits the stream into board frames, escaped
 * frames and stray bytes, then records each one with a validity flag. Test code reads the logs
 * under the same mutex, or blocks in the Wait methods on a condition variable signalled after each
 * chunk and each frame. An escaped frame whose body starts with 0x3C gets the configured answer
 * written back on the same connection.
 */
#include "BoardPeer.h"
#include "TcpPeer.h"

#include <QStringList>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
uint16_t Kermit(const QByteArray &bytes, qsizetype from, qsizetype to)
{
    // The CRC is computed bit by bit with the reflected polynomial 0x8408 from an initial 0, over
    // bytes [from, to).
    uint16_t crc = 0;
    for (qsizetype i = from; i < to; ++i) {
        crc ^= uint8_t(bytes[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1u) ? uint16_t((crc >> 1) ^ 0x8408u) : uint16_t(crc >> 1);
    }
    return crc;
}
} // namespace

QString PeerFrame::Hex() const
{
    QStringList parts;
    for (char c : wire)
        parts << QString::asprintf("%02X", uint8_t(c));
    return parts.join(' ');
}

BoardPeer::BoardPeer()
{
    uint16_t port = 0;
    // OpenLoopbackListener fills in the port. The reader thread starts only once the listener
    // exists.
    listenFd_ = OpenLoopbackListener(port);
    port_ = port;
    thread_ = std::thread([this] { Run(); });
}

BoardPeer::~BoardPeer()
{
    // Run polls in 20 ms rounds, so it sees stop_ within one round and the join returns.
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
}

void BoardPeer::SetScoreAnswer(const QByteArray &wire)
{
    std::lock_guard lock(m_);
    scoreAnswer_ = wire;
}

std::vector<PeerFrame> BoardPeer::Frames() const
{
    std::lock_guard lock(m_);
    return frames_;
}

QByteArray BoardPeer::Received() const
{
    std::lock_guard lock(m_);
    return received_;
}

QByteArray BoardPeer::WaitForBytes(int count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_);
    // Returns every byte received so far, either once count bytes have arrived or when the timeout
    // ends. The caller must check the size.
    cv_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
    return received_;
}

void BoardPeer::Clear()
{
    std::lock_guard lock(m_);
    frames_.clear();
    received_.clear();
}

bool BoardPeer::WaitFor(const std::function<bool(const std::vector<PeerFrame> &)> &pred,
                        std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, timeout, [&] { return pred(frames_); });
}

int BoardPeer::WaitForFrame(const std::function<bool(const PeerFrame &)> &match,
                            std::chrono::milliseconds timeout) const
{
    // Stays -1 when no frame matches before the timeout; otherwise it holds the index of the first
    // match.
    int found = -1;
    WaitFor(
        [&](const std::vector<PeerFrame> &frames) {
            for (size_t i = 0; i < frames.size(); ++i) {
                if (match(frames[i])) {
                    found = int(i);
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

void BoardPeer::Run()
{
    // One connection at a time; a link that re-opens is accepted again.
    int conn = -1;
    while (!stop_) {
        // Polls the open connection if there is one, otherwise the listener.
        pollfd p{conn >= 0 ? conn : listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        if (conn < 0) {
            conn = ::accept(listenFd_, nullptr, nullptr);
            // Each accepted connection restarts the parser at Idle.
            state_ = Idle;
            continue;
        }
        uint8_t buf[512];
        const ssize_t n = ::recv(conn, buf, sizeof buf, 0);
        // Zero or an error means the peer closed, so the connection is dropped and the loop
        // listens again.
        if (n <= 0) {
            ::close(conn);
            conn = -1;
            continue;
        }
        {
            std::lock_guard lock(m_);
            received_.append(reinterpret_cast<const char *>(buf), n);
        }
        // Feed runs after the lock is released, because Finish takes m_ itself.
        cv_.notify_all();
        for (ssize_t i = 0; i < n; ++i)
            Feed(buf[i], conn);
    }
    if (conn >= 0)
        ::close(conn);
}

void BoardPeer::Feed(uint8_t b, int fd)
{
    wire_.append(char(b));
    switch (state_) {
    case Idle:
        if (b == 0x0A) {
            state_ = InBoard;
        } else if (b == 0x10) {
            state_ = InEscaped;
            body_.clear();
            escape_ = false;
        } else {
            Finish(PeerFrame::Stray, fd);
        }
        return;
    case InBoard: {
        // start, address, two length bytes, then length - 3 more bytes
        if (wire_.size() >= 4) {
            const int length = uint8_t(wire_[2]) | (uint8_t(wire_[3]) << 8);
            if (wire_.size() == length + 1)
                Finish(PeerFrame::Board, fd);
        }
        return;
    }
    case InEscaped:
        // Inside the body, 0x10 0xFE ends the frame, and 0x10 0x10 stands for one literal 0x10.
        if (escape_) {
            escape_ = false;
            if (b == 0xFE) {
                Finish(PeerFrame::Escaped, fd);
                return;
            }
            if (b != 0x10) { // a lone 0x10 inside a body: not a well-formed frame
                Finish(PeerFrame::Stray, fd);
                return;
            }
            body_.append(char(b));
        } else if (b == 0x10) {
            escape_ = true;
        } else {
            body_.append(char(b));
        }
        return;
    }
}

void BoardPeer::Finish(PeerFrame::Kind kind, int fd)
{
    PeerFrame f;
    f.kind = kind;
    f.wire = wire_;
    if (kind == PeerFrame::Board) {
        const qsizetype n = wire_.size();
        // The board is the address minus 0x10. The data lies between the six header bytes and the
        // two CRC bytes. A frame is valid only with at least eight bytes, a board from 0 to 4, and
        // a CRC matching the address through the data.
        f.board = uint8_t(wire_[1]) - 0x10;
        f.command = n >= 6 ? (uint8_t(wire_[4]) | (uint8_t(wire_[5]) << 8)) : -1;
        f.data = n >= 8 ? wire_.mid(6, n - 8) : QByteArray();
        const uint16_t crc = n >= 8 ? uint16_t(uint8_t(wire_[n - 2]) | (uint8_t(wire_[n - 1]) << 8)) : 0;
        f.valid = n >= 8 && f.board >= 0 && f.board <= 4 && crc == Kermit(wire_, 1, n - 2);
    } else if (kind == PeerFrame::Escaped) {
        f.body = body_;
        // The check starts at 0x55 and XORs every body byte but the last, which must equal the
        // result.
        uint8_t x = 0x55;
        for (qsizetype i = 0; i + 1 < body_.size(); ++i)
            x ^= uint8_t(body_[i]);
        f.valid = body_.size() >= 2 && x == uint8_t(body_.back());
    }
    state_ = Idle;
    wire_.clear();
    body_.clear();
    QByteArray answer;
    {
        std::lock_guard lock(m_);
        // The answer is picked under the lock but sent after it is released. MSG_NOSIGNAL keeps a
        // closed peer from raising SIGPIPE.
        if (kind == PeerFrame::Escaped && !f.body.isEmpty() && uint8_t(f.body[0]) == 0x3C)
            answer = scoreAnswer_;
        frames_.push_back(std::move(f));
    }
    cv_.notify_all();
    if (!answer.isEmpty())
        ::send(fd, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
}
