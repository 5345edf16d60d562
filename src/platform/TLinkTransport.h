#pragma once
// What the board link needs of a transport: one-byte writes and the receive of an answer.
// The serial port and the TCP client both provide it.
#include <cstdint>

namespace platform {

class TLinkTransport {
public:
    virtual ~TLinkTransport() = default;

    // Writes one byte. False when the write failed (the link then latches its error); a byte
    // that a serial driver did not take within its write time-out is not a failure.
    virtual bool WriteByte(uint8_t b) = 0;

    // Receives the bytes of an answer into buf, which holds at least n + 1 bytes (1 <= n).
    // Serial: one byte, then up to n more, by the port's read time-outs. TCP: waits up to the
    // read time-out, takes every byte that has arrived and keeps the first n. Returns the count
    // stored; 0 when nothing came or the receive failed.
    virtual int ReceiveAnswer(uint8_t *buf, int n) = 0;
};

} // namespace platform
