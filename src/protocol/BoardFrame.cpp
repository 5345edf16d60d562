/*
 * Builds the CRC-16 board frame once, in the constructor, and keeps its wire bytes; it can then
 * render them as hex log text or write them to the link. The CRC covers the bytes from the address
 * to the last data byte. The start byte and the two CRC bytes are appended outside it.
 */
#include "protocol/BoardFrame.h"

#include "link/th.h"
#include "platform/Convert.h"

#include <mutex>

namespace protocol {

uint16_t CRC16Update(uint16_t crc, uint8_t byte)
{
    crc ^= byte;
    for (int i = 0; i < 8; ++i)
        crc = (crc & 1u) ? uint16_t((crc >> 1) ^ 0x8408u) : uint16_t(crc >> 1);
    return crc;
}

QString HexByteText(uint8_t value, int digits)
{
    try {
        return platform::IntToHex(value, digits);
    } catch (...) {
        return QStringLiteral("00");
    }
}

BoardFrame::BoardFrame(uint8_t board, uint16_t command, const uint8_t *data, uint16_t length)
{
    // The length field counts everything but the start byte: address 1, length 2, command 2, data,
    // CRC 2. Five data bytes give 12, in a 13-byte frame, which is what the reserve below holds.
    const uint16_t total = uint16_t(length + 7);
    bytes_.reserve(length + 8);
    bytes_.append(char(0x0A));
    uint16_t crc = 0;
    // Only bytes passed through put enter the CRC, which keeps the start byte and the CRC itself
    // out of it.
    auto put = [&](uint8_t b) {
        bytes_.append(char(b));
        crc = CRC16Update(crc, b);
    };
    put(uint8_t(0x10 + board));
    put(uint8_t(total & 0xFF));
    put(uint8_t(total >> 8));
    put(uint8_t(command & 0xFF));
    put(uint8_t(command >> 8));
    for (uint16_t i = 0; i < length; ++i)
        put(data[i]);
    // CRC low byte first, like the other 16-bit fields.
    bytes_.append(char(crc & 0xFF));
    bytes_.append(char(crc >> 8));
}

QString BoardFrame::LogText() const
{
    // The same text as HexByteText(b, 2) per byte, joined by blanks, without a call per byte.
    static const char hex[] = "0123456789ABCDEF";
    QString text;
    text.reserve(bytes_.size() * 3);
    for (qsizetype i = 0; i < bytes_.size(); ++i) {
        const auto b = uint8_t(bytes_[i]);
        if (i > 0)
            text.append(QLatin1Char(' '));
        text.append(QLatin1Char(hex[b >> 4]));
        text.append(QLatin1Char(hex[b & 0x0F]));
    }
    return text;
}

void BoardFrame::Write(klink::th &link) const
{
    // Held for the whole frame, so that a frame written under the same lock, such as the escaped
    // game time, cannot interleave its bytes with this one.
    std::lock_guard lock(link.FrameLock());
    for (char b : bytes_)
        link.SendByte(uint8_t(b));
}

} // namespace protocol
