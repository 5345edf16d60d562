/*
 * Writes command frames and raw byte runs to the link while holding its frame lock. The checksum
 * XORs 0x55, the command and each data byte; for command 0x01 with data {0x02} that is 0x55^0x01 =
 * 0x54, then 0x54^0x02 = 0x56.
 */
#include "link/LinkFrame.h"

#include "link/th.h"

#include <mutex>

namespace klink {

uint8_t LinkFrame::Checksum(uint8_t command, const QByteArray &data)
{
    uint8_t sum = 0x55 ^ command;
    for (const char c : data)
        sum ^= static_cast<uint8_t>(c);
    return sum;
}

void LinkFrame::WriteCommand(th &link, uint8_t command, const QByteArray &data)
{
    std::lock_guard<std::recursive_mutex> frame(link.FrameLock());
    // The opening and closing markers go through SendByte so that they are not doubled.
    link.SendByte(0x10);
    link.SendDataByte(command);
    for (const char c : data)
        link.SendDataByte(static_cast<uint8_t>(c));
    link.SendDataByte(Checksum(command, data));
    link.SendByte(0x10);
    link.SendByte(0xFE);
}

void LinkFrame::WriteRaw(th &link, const QByteArray &bytes)
{
    std::lock_guard<std::recursive_mutex> frame(link.FrameLock());
    for (const char c : bytes)
        link.SendByte(static_cast<uint8_t>(c));
}

} // namespace klink
