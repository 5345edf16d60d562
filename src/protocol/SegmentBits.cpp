/*
 * Encodes characters as seven-segment bytes through a shared table of per-type segment masks, and
 * converts text to 8-bit bytes. SegmentsOf names the lit segments of a character, and
 * EncodeSegments ORs the masks of the chosen row for those segments, so a row must be filled
 * before it encodes anything.
 */
#include "protocol/SegmentBits.h"

#include "platform/CodePage.h"

#include <cstring>

namespace protocol {

uint8_t SegmentBits[10][8] = {};

namespace {
// The enumerator values A=0 to G=6 serve both as bit positions in Lit and as column indexes of
// SegmentBits.
enum Segment { A, B, C, D, E, F, G };

// Segments lit per character, as bit flags of Segment.
constexpr uint8_t Lit(std::initializer_list<Segment> segs)
{
    uint8_t m = 0;
    for (Segment s : segs)
        m |= uint8_t(1u << s);
    return m;
}

uint8_t SegmentsOf(uint8_t ch)
{
    switch (ch) {
    case '0':
        return Lit({A, B, C, D, E, F});
    case '1':
        return Lit({B, C});
    case '2':
        return Lit({A, B, D, E, G});
    case '3':
        return Lit({A, B, C, D, G});
    case '4':
        return Lit({B, C, F, G});
    case '5':
        return Lit({A, C, D, F, G});
    case '6':
        return Lit({A, C, D, E, F, G});
    case '7':
        return Lit({A, B, C});
    case '8':
        return Lit({A, B, C, D, E, F, G});
    case '9':
        return Lit({A, B, C, D, F, G});
    case 'E':
        return Lit({A, D, E, F, G});
    default:
        return 0;
    }
}
} // namespace

void FillSegmentRow1()
{
    static const uint8_t row1[8] = {0x80, 0x20, 0x08, 0x04, 0x10, 0x40, 0x02, 0x01};
    std::memcpy(SegmentBits[1], row1, sizeof row1);
}

void ClearSegmentBits()
{
    std::memset(SegmentBits, 0, sizeof SegmentBits);
}

// With row 1 filled, '1' lights B and C, giving 0x20 | 0x08 = 0x28.
uint8_t EncodeSegments(uint8_t ch, int type)
{
    if (type < 0 || type > 9)
        return 0;
    const uint8_t segs = SegmentsOf(ch);
    uint8_t byte = 0;
    for (int s = A; s <= G; ++s) {
        if (segs & (1u << s))
            byte |= SegmentBits[type][s];
    }
    return byte;
}

// Only text with a character at 0x80 or above goes through the code page conversion, while ASCII
// text is converted directly.
QByteArray AnsiText(const QString &s)
{
    for (QChar c : s) {
        if (c.unicode() >= 0x80)
            return platform::ToAnsi(s);
    }
    return s.toLatin1();
}

} // namespace protocol

#include "platform/Exceptions.h"

namespace protocol {

// pos counts from 1, so s[pos - 1] is read and a pos of 0 throws.
uint8_t CharAt(const QByteArray &s, qsizetype pos)
{
    if (pos < 1 || pos > s.size())
        throw platform::Exception(QStringLiteral("Range check error"));
    return uint8_t(s[pos - 1]);
}

} // namespace protocol
