#pragma once
// TCP client of the board link: connect within ConnectTimeout, one-byte writes, and a read that
// waits up to ReadTimeout for data and then takes whatever has arrived. Failures throw
// platform::Exception, as the socket library of the original program raised its errors.
#include "platform/TLinkTransport.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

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

    // Connects to Host:Port; throws when it cannot within ConnectTimeout.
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
    int fd_ = -1;
};

} // namespace platform
