#pragma once
// The seven-segment table and the character encoding every digit byte is made from.
// Rows are segment types 0 to 9, columns the segments a, b, c, d, e, f, g, dp; only row 1 is
// ever filled (by the layout loader), so every other type encodes to 0x00.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace protocol {

extern uint8_t SegmentBits[10][8];

// The row-1 decimal point, ORed into a digit where a dot is wanted.
constexpr uint8_t SegmentDot = 0x01;

// Fills row 1 with the masks a=0x80 b=0x20 c=0x08 d=0x04 e=0x10 f=0x40 g=0x02 dp=0x01.
void FillSegmentRow1();
// Zeroes the whole table (the state at program start).
void ClearSegmentBits();

// The segment byte of an 8-bit character in row `type`: digits, 'E' and blank; anything else
// (and a type outside 0 to 9) gives 0x00. The dp segment is never set here.
uint8_t EncodeSegments(uint8_t ch, int type);

// A control's text as 8-bit characters (code page 1251), as the encoders index it.
QByteArray AnsiText(const QString &s);

} // namespace protocol

namespace protocol {

// Character `pos` (counted from 1) of an 8-bit text; a position outside the text throws the
// platform's range error, as indexing a text out of range does there.
uint8_t CharAt(const QByteArray &s, qsizetype pos);

} // namespace protocol
