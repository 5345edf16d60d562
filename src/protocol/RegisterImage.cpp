/*
 * Builds each mapped board's register image from the controls. RegisterBits collects the board's
 * bit lamps. BoardImage walks the board map in register order and appends one byte per owned
 * register. SendRegisterImage sends each board's bytes as a write-registers frame. The dot state
 * passed through is shared with the idle clock refresh, so both encodings advance one blink rule.
 */
#include "protocol/RegisterImage.h"

#include "protocol/BoardFrame.h"
#include "protocol/SegmentBits.h"

namespace protocol {

std::array<uint8_t, 5> GridLineBytes(const QString &player, const QString &time)
{
    QByteArray s1 = AnsiText(player);
    // The player number is padded to two characters: "7" becomes " 7", and an empty one becomes
    // two blanks.
    if (s1.isEmpty())
        s1 = "  ";
    else if (s1.size() == 1)
        s1.prepend(' ');
    QByteArray s2 = AnsiText(time);
    uint8_t dot = SegmentDot;
    if (s2.isEmpty())
        s2 = "    ";
    // An all-blank time, an empty one included, also drops the dot, so the whole line is dark.
    if (s2 == "    ")
        dot = 0;
    // Positions count from 1, and position 2, the colon of "m:ss", is skipped. "2:30" gives '2'
    // with the dot, then '3', then '0'.
    return {EncodeSegments(CharAt(s1, 1), 1), EncodeSegments(CharAt(s1, 2), 1),
            uint8_t(EncodeSegments(CharAt(s2, 1), 1) | dot), EncodeSegments(CharAt(s2, 3), 1),
            EncodeSegments(CharAt(s2, 4), 1)};
}

std::array<uint8_t, RegisterCount> RegisterBits(int board, const ControlViews &controls,
                                                const QString &leftArrowImage, const QString &rightArrowImage)
{
    std::array<uint8_t, RegisterCount> bits{};
    for (const ControlView &c : controls) {
        bool contributes = false;
        // A hidden check box still lights when its valueT is nonzero, the same rule Enter uses. A
        // button lights only when visible and showing one of the two arrow images.
        if (c.kind == BoundKind::TGPCheckBox)
            contributes = c.checked && (c.visible || c.valueT != 0);
        else if (c.kind == BoundKind::TGPButton)
            contributes = c.visible && (c.glyphName == rightArrowImage || c.glyphName == leftArrowImage);
        if (!contributes || c.adresTablo != board || c.numberRegister < 0 ||
            c.numberRegister >= RegisterCount)
            continue;
        // A bit outside the eight segments lights nothing.
        if (c.Value >= 0 && c.Value < 8)
            bits[size_t(c.numberRegister)] |= SegmentBits[1][c.Value];
    }
    return bits;
}

namespace {
// A digit byte of a control whose direction is 1 (text order) or -1 (reverse order); any other
// direction gives a dark digit.
uint8_t DirectedDigit(const QByteArray &s, int direction, qsizetype forward, qsizetype backward, int type)
{
    if (direction == 1)
        return EncodeSegments(uint8_t(s[forward]), type);
    if (direction == -1)
        return EncodeSegments(uint8_t(s[backward]), type);
    return 0;
}
} // namespace

QByteArray BoardImage(int board, const BoardRegisterMap &map, const ControlViews &controls,
                      const QString &leftArrowImage, const QString &rightArrowImage, ClockDotState &dot)
{
    const auto bits = RegisterBits(board, controls, leftArrowImage, rightArrowImage);
    auto bitsOf = [&](int r) -> uint8_t {
        // Bits are used only where the map records a bit component; a register past the map gives
        // 0.
        return (r < RegisterCount && map.bitComponent[r] != -1) ? bits[size_t(r)] : 0;
    };

    QByteArray data;
    data.reserve(1 + RegisterCount + 8);
    // The start register is 0 and the bytes are packed, so an unowned register shifts every later
    // byte down one place.
    data.append(char(0));
    int r = 0;
    while (r < RegisterCount) {
        const int32_t owner = map.regComponent[r];
        // An owner index outside the controls list is treated as unowned.
        if (owner < 0 || size_t(owner) >= controls.size()) {
            ++r;
            continue;
        }
        const ControlView &c = controls[size_t(owner)];
        switch (c.kind) {
        case BoundKind::TgpSpinEdit: {
            const int n = SpinDigitCount(c.maxValue);
            QByteArray s = AnsiText(c.text);
            // Padded on the left with blanks to n characters. With n = 2 and text "7", direction 1
            // sends ' ', '7' and direction -1 sends '7', ' '.
            if (s.size() < n)
                s.prepend(QByteArray(n - s.size(), ' '));
            for (int j = 0; j < n; ++j)
                data.append(
                    char(DirectedDigit(s, c.direction, j, n - 1 - j, c.registerType) | bitsOf(r + j)));
            r += n;
            break;
        }
        case BoundKind::TgpTimeEdit: {
            QByteArray s = AnsiText(c.text);
            if (s.isEmpty())
                s = "  ";
            const qsizetype L = s.size();
            int given = 0;
            for (qsizetype k = 0; k < L; ++k) {
                // Character 2 is the colon of "mm:ss" and gets no byte.
                if (k == 2)
                    continue;
                data.append(char(DirectedDigit(s, c.direction, k, L - 1 - k, 1)));
                // The dot goes on the third byte given, the first seconds digit, and only for
                // texts of at least five characters. The state advances once per time edit per
                // image.
                if (++given == 3 && L >= 5 && dot.Next(uint8_t(s[4])))
                    data[data.size() - 1] = char(uint8_t(data[data.size() - 1]) | SegmentDot);
            }
            // "12:34" gives 4 bytes and moves r by 4; an empty text becomes two blanks, gives 2
            // bytes and moves r by 2.
            r += int(L >= 5 ? given : L);
            break;
        }
        case BoundKind::TGPStringGrid: {
            const int line = map.gridLineOfReg[r];
            // A line index outside 0 to 2 falls back to row 0.
            const auto &row = c.cells[size_t(line >= 0 && line < GridLines ? line : 0)];
            for (uint8_t b : GridLineBytes(row[0], row[1]))
                data.append(char(b));
            r += GridLineRegisters;
            break;
        }
        default:
            // A register owned through Close's bit merge sends just its bits.
            data.append(char(bitsOf(r)));
            ++r;
            break;
        }
    }
    return data;
}

void SendRegisterImage(const BoardMaps &maps, const ControlViews &controls, const QString &leftArrowImage,
                       const QString &rightArrowImage, ClockDotState &dot, const FrameSink &send)
{
    for (int b = 0; b < BoardCount; ++b) {
        const BoardRegisterMap *map = maps.Map(b);
        // Boards without a map get no frame.
        if (!map)
            continue;
        const QByteArray data = BoardImage(b, *map, controls, leftArrowImage, rightArrowImage, dot);
        send(uint8_t(b), CmdWriteRegisters, reinterpret_cast<const uint8_t *>(data.constData()),
             uint16_t(data.size()));
    }
}

} // namespace protocol
