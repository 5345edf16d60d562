#pragma once
// The far end of a TCP link for tests: a listener on 127.0.0.1 that accepts one connection.
#include <QByteArray>
#include <cstdint>

// Opens a listening socket on a free port of 127.0.0.1 and stores the port; throws when it cannot.
int OpenLoopbackListener(uint16_t &port);

class TcpPeer {
public:
    TcpPeer(); // listens on a free port
    ~TcpPeer();
    TcpPeer(const TcpPeer &) = delete;
    TcpPeer &operator=(const TcpPeer &) = delete;

    uint16_t Port() const { return port_; }
    // Waits up to timeoutMs for the link to connect.
    bool Accept(int timeoutMs = 2000);
    // Bytes the link wrote, as PtyPeer::Read.
    QByteArray Read(int timeoutMs = 1000, int quietMs = 50);
    // Writes the bytes and waits (up to 5 s) until the link's end has them all: a read that
    // follows finds them there.
    void Write(const QByteArray &bytes);
    // Closes the accepted connection (the listener stays), once the link's end has taken the
    // close (up to 5 s): its next read or write finds the connection closed.
    void CloseConnection();
    // Closes the listener too, so nothing more can connect.
    void StopListening();

private:
    // Waits until every byte sent (and a sent close) is acknowledged by the other end.
    void WaitDelivered() const;
    int listener_ = -1;
    int conn_ = -1;
    uint16_t port_ = 0;
};
