/*
 * Sends the game time as an escaped frame, maps the switch caption to its command byte and decodes
 * the board's score answer. The start and end markers go through the raw byte writer, while body
 * bytes go through the data-byte writer. The whole frame is written under the link's frame lock.
 */
#include "protocol/EscapedCommands.h"

#include "link/th.h"
#include "platform/Convert.h"
#include "protocol/SegmentBits.h"

#include <mutex>

namespace protocol {

uint8_t ClockSwitchCommand(const QString &caption)
{
    // Exact match only; any other caption, the empty one included, gives 0x54.
    return caption == QStringLiteral("Время") ? CmdClockSwitchTime : CmdClockSwitchOther;
}

namespace {
// The decimal value of characters pos and pos + 1 (counted from 1) of the field.
int TwoDigits(const QString &field, qsizetype pos)
{
    const QByteArray s = AnsiText(field);
    // Positions count from 1: the field "12:34" gives "12" at 1 and "34" at 4.
    const char text[2] = {char(CharAt(s, pos)), char(CharAt(s, pos + 1))};
    return platform::StrToInt(QString::fromLatin1(text, 2));
}
} // namespace

void SendGameTime(klink::th &link, const QString &field)
{
    std::lock_guard lock(link.FrameLock());
    link.SendByte(0x10);
    link.SendDataByte(CmdGameTime);
    // 0x55 XOR the command, then each value: minutes 12 and seconds 34 give 0xC2, then 0xCE, then
    // 0xEC.
    uint8_t checksum = 0x55 ^ CmdGameTime;
    // The value goes out as one binary byte, not as BCD.
    const auto minutes = uint8_t(TwoDigits(field, 1));
    checksum ^= minutes;
    link.SendDataByte(minutes);
    const auto seconds = uint8_t(TwoDigits(field, 4));
    checksum ^= seconds;
    link.SendDataByte(seconds);
    link.SendDataByte(checksum);
    link.SendByte(0x10);
    link.SendByte(0xFE);
}

bool DecodeScoreAnswer(const uint8_t *a, int length, ScoreAnswer &out)
{
    if (length < 20 || a[0] != ScoreAnswerCode)
        return false;
    // Two-byte scores, high byte first: a[1] = 1 and a[2] = 4 give 260.
    out.scoreL = a[1] * 256 + a[2];
    out.scoreR = a[3] * 256 + a[4];
    out.period = a[5];
    out.follL = a[6];
    out.follR = a[7];
    out.flch = a[8];
    out.frch = a[9];
    out.slch = a[10];
    out.srch = a[11];
    for (int i = 0; i < 8; ++i)
        out.pp[size_t(i)] = a[12 + i];
    return true;
}

} // namespace protocol
