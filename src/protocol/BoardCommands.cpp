/*
 * Builds the payloads that configure and drive the display boards and hands each to a
 * caller-supplied sink with board number, command and length. Board setup is derived per mapped
 * board: the highest used register and, when the first clock slot refers to a time edit, its
 * segment pattern row and the register of each clock digit. The siren, clock and blanking commands
 * send fixed-size payloads to board 0 or to each mapped board.
 */
#include "protocol/BoardCommands.h"

#include "link/thUser.h"
#include "platform/Convert.h"
#include "platform/Exceptions.h"
#include "protocol/BoardFrame.h"
#include "protocol/SegmentBits.h"

#include <algorithm>
#include <cmath>

namespace protocol {

namespace {
void SendData(const FrameSink &send, int board, uint16_t command, const QByteArray &data)
{
    // The length is cut to 16 bits; setup payloads are 26 or 34 bytes.
    send(uint8_t(board), command, reinterpret_cast<const uint8_t *>(data.constData()), uint16_t(data.size()));
}

// The segment row named by the second character of a clock mask.
int MaskSegmentRow(const QString &mask)
{
    // A mask shorter than two characters, or a non-digit in that place, raises the conversion
    // error. A second character of '3' gives row 3.
    const QChar c = mask.size() >= 2 ? mask[1] : QChar();
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(c));
    return c.unicode() - '0';
}
} // namespace

QByteArray BoardSetupData(int board, const BoardRegisterMap &map, const ControlViews &controls)
{
    // Ends as the last register index whose regComponent is not -1, or 0 when none is.
    int highest = 0;
    for (int r = 0; r < RegisterCount; ++r) {
        if (map.regComponent[r] != -1)
            highest = r;
    }
    QByteArray data;
    data.reserve(34);
    // Byte 0 is 0x10 plus the board number (0x12 for board 2), followed by three zero bytes and
    // the highest register.
    data.append(char(0x10 + board));
    data.append(3, char(0));
    data.append(char(highest));

    const int32_t clock = map.clockComponent[0];
    const ControlView *c =
        (clock >= 0 && size_t(clock) < controls.size()) ? &controls[size_t(clock)] : nullptr;
    // Without a time edit in the first clock slot, 21 bytes of 0xFF follow, making 26 bytes in
    // all.
    if (!c || c->name != QLatin1String("TimeEdt")) {
        data.append(21, char(0xFF));
        return data;
    }
    const int t = MaskSegmentRow(c->mask);
    for (int s = 0; s < 8; ++s)
        data.append(char(SegmentBits[t][s]));

    enum { HoursTens, HoursUnits, MinutesTens, MinutesUnits, SecondsTens, SecondsUnits, Extra };
    uint8_t pos[7];
    std::fill(std::begin(pos), std::end(pos), 0xFF);
    // The first register found for a unit goes to its tens slot and the next to its units slot. A
    // third one overwrites the units slot.
    auto tensThenUnits = [&pos](int tens, uint8_t reg) {
        if (pos[tens] == 0xFF)
            pos[tens] = reg;
        else
            pos[tens + 1] = reg;
    };
    // The mask is walked two characters at a time, each pair one digit. p numbers the digits,
    // counting up from numberRegister when direction is 1 and down otherwise. With numberRegister
    // 10, direction 0 and two hour pairs then two minute pairs, hours get 10 and 9 and minutes get
    // 8 and 7.
    for (qsizetype i = 0, p = 0; i < c->mask.size(); i += 2, ++p) {
        const uint8_t reg = uint8_t(c->direction == 1 ? c->numberRegister + p : c->numberRegister - p);
        switch (c->mask[i].unicode()) {
        case 0x0447: // ч
            tensThenUnits(HoursTens, reg);
            break;
        case 0x043C: // м
            tensThenUnits(MinutesTens, reg);
            break;
        case 0x0441: // с
            tensThenUnits(SecondsTens, reg);
            break;
        case 0x0434: // д
            pos[Extra] = reg;
            break;
        default:
            break;
        }
    }
    // Seven position bytes, nine 0xFF bytes and five zero bytes complete the 34 bytes.
    data.append(reinterpret_cast<const char *>(pos), 7);
    data.append(9, char(0xFF));
    data.append(5, char(0));
    return data;
}

void SendBoardSetup(const BoardMaps &maps, const ControlViews &controls, const FrameSink &send)
{
    for (int b = 0; b < BoardCount; ++b) {
        if (const BoardRegisterMap *map = maps.Map(b))
            SendData(send, b, CmdBoardSetup, BoardSetupData(b, *map, controls));
    }
}

void SendSiren(const QString &lengthText, const FrameSink &send)
{
    const double seconds = platform::StrToFloat(lengthText);
    // Whole milliseconds toward zero, taken to 16 bits (the dialog's mask allows 0,0 to 9,9).
    const double whole = std::trunc(seconds * 1000);
    // Non-finite input sends 0. The clamp keeps the cast in range before only the low 16 bits are
    // kept, so 2.5 s gives 2500, sent as 0xC4 then 0x09.
    const long long wide = std::isfinite(whole) ? static_cast<long long>(std::clamp(whole, -1e15, 1e15)) : 0;
    const auto ms = uint16_t(wide & 0xFFFF);
    const uint8_t data[2] = {uint8_t(ms & 0xFF), uint8_t(ms >> 8)};
    send(0, CmdSiren, data, 2);
}

void SendSetClock(int hour, int minute, int second, int day, int month, int year, const FrameSink &send)
{
    using klink::thUser;
    // Each field passes through thUser::ToBCD, the year as its offset from 2000 (2031 gives 31).
    // Years outside 2000 to 2255 wrap in the uint8_t cast.
    const uint8_t data[6] = {thUser::ToBCD(uint8_t(hour)),   thUser::ToBCD(uint8_t(minute)),
                             thUser::ToBCD(uint8_t(second)), thUser::ToBCD(uint8_t(day)),
                             thUser::ToBCD(uint8_t(month)),  thUser::ToBCD(uint8_t(year - 2000))};
    send(0, CmdSetClock, data, 6);
}

void SendBlank(const BoardMaps &maps, const FrameSink &send)
{
    // One all-zero register block goes to each mapped board; unmapped boards get nothing.
    const uint8_t zeros[RegisterCount] = {};
    for (int b = 0; b < BoardCount; ++b) {
        if (maps.Map(b))
            send(uint8_t(b), CmdWriteRegisters, zeros, RegisterCount);
    }
}

} // namespace protocol
