#pragma once
// Writers of whole frames on the link. Each holds the link's frame lock from the first byte to
// the last, so a frame written from the GUI thread never interleaves with the worker's.
#include <QByteArray>
#include <cstdint>

namespace klink {

class th;

class LinkFrame {
public:
    // An escaped command frame: 0x10, the command, the data with 0x10 doubled, the checksum
    // (0x55 XOR the command XOR every data byte, doubled when it is 0x10), 0x10 0xFE.
    static void WriteCommand(th &link, uint8_t command, const QByteArray &data = {});
    // The checksum of a command frame.
    static uint8_t Checksum(uint8_t command, const QByteArray &data);
    // Bytes written as they stand, one write each (the board's CRC frames).
    static void WriteRaw(th &link, const QByteArray &bytes);
};

} // namespace klink
