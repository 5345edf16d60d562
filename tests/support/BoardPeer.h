#pragma once
// A test scoreboard on a 127.0.0.1 TCP listener: it accepts the console's link, decodes every
// byte it receives into board frames (0x0A ... CRC-16) and escaped frames (0x10 ... 0x10 0xFE),
// checking each CRC and command checksum, and answers the score request with a set answer.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct PeerFrame {
    enum Kind { Board, Escaped, Stray };
    Kind kind = Stray;
    QByteArray wire; // the bytes as received
    bool valid = false;
    // Board frames: the board number (address - 0x10), the command and the data.
    int board = -1;
    int command = -1;
    QByteArray data;
    // Escaped frames: the body with escapes removed (marker first). For a command frame the last
    // body byte is the checksum, and `valid` tells that it matches.
    QByteArray body;

    QString Hex() const; // wire bytes as "0A 10 ..."
};

class BoardPeer {
public:
    BoardPeer();
    ~BoardPeer();
    BoardPeer(const BoardPeer &) = delete;
    BoardPeer &operator=(const BoardPeer &) = delete;

    quint16 Port() const { return port_; }

    // The wire bytes sent back whenever a score request (escaped command 0x3C) arrives; empty
    // means no answer.
    void SetScoreAnswer(const QByteArray &wire);

    std::vector<PeerFrame> Frames() const;
    // Every byte received so far, as received.
    QByteArray Received() const;
    // Waits until at least `count` bytes have been received, or the timeout passes; returns them.
    QByteArray WaitForBytes(int count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    void Clear();
    // Waits until pred holds for the frames received so far, or the timeout passes (pred runs
    // under the peer's lock: it must not call back into the peer).
    bool WaitFor(const std::function<bool(const std::vector<PeerFrame> &)> &pred,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // Waits for a frame that matches and returns its index in Frames(), or -1.
    int WaitForFrame(const std::function<bool(const PeerFrame &)> &match,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
    void Run();
    void Feed(uint8_t b, int fd);
    void Finish(PeerFrame::Kind kind, int fd);

    int listenFd_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex m_;
    mutable std::condition_variable cv_;
    std::vector<PeerFrame> frames_;
    QByteArray received_;
    QByteArray scoreAnswer_;

    // decoder state (receiving thread only)
    enum State { Idle, InBoard, InEscaped } state_ = Idle;
    QByteArray wire_;
    QByteArray body_;
    bool escape_ = false;
};
