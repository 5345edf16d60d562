#pragma once
// The CRC-16 board frame: 0x0A, address 0x10 + board, length (data + 7), command, data and
// the CRC-16/KERMIT of everything after the start byte; 16-bit fields little-endian, nothing
// escaped. Written byte by byte through the link's raw byte writer, under its frame lock.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace klink {
class th;
}

namespace protocol {

enum BoardCommand : uint16_t {
    CmdBoardSetup = 1,
    CmdWriteRegisters = 2,
    CmdSiren = 3,
    CmdSetClock = 4,
};

// One byte of CRC-16/KERMIT (reflected polynomial 0x8408, initial value 0).
uint16_t CRC16Update(uint16_t crc, uint8_t byte);

// value as upper-case hexadecimal text of `digits` digits; "00" if the conversion fails.
QString HexByteText(uint8_t value, int digits);

class BoardFrame {
public:
    BoardFrame(uint8_t board, uint16_t command, const uint8_t *data, uint16_t length);

    // The frame in wire order.
    const QByteArray &Bytes() const { return bytes_; }
    // Every byte of the frame as two upper-case hexadecimal digits, separated by blanks.
    QString LogText() const;
    // Writes the frame whole: every byte through SendByte, the frame lock held throughout.
    void Write(klink::th &link) const;

private:
    QByteArray bytes_;
};

} // namespace protocol
