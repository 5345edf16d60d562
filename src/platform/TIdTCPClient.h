#pragma once
// TCP client of the board link: connect within ConnectTimeout (name resolution included),
// writes that fail when they cannot go out within WriteTimeout, and a read that waits up to
// ReadTimeout for data and then takes whatever has arrived. Failures throw platform::Exception;
// the link object catches them where a failure only closes the link.
#include "platform/TLinkTransport.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace platform {

class TIdTCPClient : public TLinkTransport {
public:
    TIdTCPClient() = default;
    ~TIdTCPClient() override;
    TIdTCPClient(const TIdTCPClient &) = delete;
    TIdTCPClient &operator=(const TIdTCPClient &) = delete;

    QString Host;
    uint16_t Port = 0;
    int ConnectTimeout = 0; // ms; 0 waits as long as the system does
    int ReadTimeout = -1;   // ms; < 0 waits for ever
    // ms; < 0 waits for ever. A peer that stops reading fills the socket's buffers; a write
    // that then cannot go out within this time fails, so the writer (and a thread waiting for
    // its frame) is never held longer.
    int WriteTimeout = DefaultWriteTimeout;
    static constexpr int DefaultWriteTimeout = 2000;

    // Connects to Host:Port; throws when it cannot within ConnectTimeout, counted from the
    // call: resolving a host name is part of it.
    void Connect();
    // Whether the connection is up; a connection that the peer has closed is dropped here.
    bool Connected();
    void Disconnect();

    // Writes the bytes; throws when the connection fails (never raises SIGPIPE).
    void Write(const uint8_t *data, int count);
    // Waits up to ReadTimeout for data and returns every byte that has arrived (possibly none
    // after a time-out). Throws when the peer has closed the connection or it fails.
    QByteArray ReadAvailable();

    bool WriteByte(uint8_t b) override;
    int ReceiveAnswer(uint8_t *buf, int n) override;

private:
    // A host name being resolved (shared with the thread that resolves it).
    struct Lookup;

    int fd_ = -1;
    // A resolution that did not end within a connect's time: the next connect to the same
    // name waits on it instead of starting another.
    std::shared_ptr<Lookup> lookup_;
};

} // namespace platform
