/*
 * Turns each register-bound control into ownership entries on the board maps, creating a board's
 * map the first time an entry lands on it. Enter is called once per component with its index in
 * the owned-components list, and Close runs after all entries. That order lets bits merge only
 * into registers that no digit, clock or grid has claimed. A later component that claims a
 * register overwrites the earlier entry. The file also parses grid register lists and derives
 * spin-edit widths.
 */
#include "protocol/BoardMaps.h"

#include "platform/Convert.h"
#include "platform/Exceptions.h"
#include "protocol/SegmentBits.h"

#include <algorithm>
#include <cmath>

namespace protocol {

BoardRegisterMap::BoardRegisterMap()
{
    // -1 marks "no component"; a grid line defaults to 0.
    std::fill(std::begin(regComponent), std::end(regComponent), -1);
    std::fill(std::begin(clockComponent), std::end(clockComponent), -1);
    std::fill(std::begin(bitComponent), std::end(bitComponent), -1);
    std::fill(std::begin(gridLineOfReg), std::end(gridLineOfReg), 0);
}

std::vector<int> ParseRegisterList(const QString &list)
{
    std::vector<int> numbers;
    QString digits;
    // The digits of one number, by the platform's integer conversion: no digits is 0, and a
    // number beyond the 32-bit range is its conversion error.
    auto number = [&digits] { return digits.isEmpty() ? 0 : platform::StrToInt(digits); };
    for (const QChar c : list) {
        if (c == QLatin1Char(';')) {
            numbers.push_back(number());
            digits.clear();
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        } else {
            // The platform's own conversion error, for the character that is not a digit.
            platform::StrToInt(QString(c));
            throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(c));
        }
    }
    // The last number is always pushed: "" gives {0}, and "3;8;" gives {3, 8, 0}.
    numbers.push_back(number());
    return numbers;
}

int SpinDigitCount(double maxValue)
{
    const double t = std::trunc(maxValue);
    // Truncated, then clamped to ±1e15 so the cast to long long stays defined; NaN and infinities
    // count as 0. A maximum of 99.0 gives "99", so 2 registers; -5 gives "-5", also 2, since the
    // minus counts.
    const long long v = std::isfinite(t) ? static_cast<long long>(std::clamp(t, -1e15, 1e15)) : 0;
    return int(QString::number(v).size());
}

namespace {
bool BoardInRange(int b)
{
    return b >= 0 && b < BoardCount;
}

// Registers first .. first + count - 1 all lie in 0 to 49.
bool RegistersInRange(long long first, long long count)
{
    // Summed as long long so a large first register cannot overflow. First 48 with count 3 reaches
    // 51, past 50, so it is out of range.
    return first >= 0 && first + count <= RegisterCount;
}
} // namespace

const BoardRegisterMap *BoardMaps::Map(int board) const
{
    return BoardInRange(board) ? maps_[size_t(board)].get() : nullptr;
}

BoardRegisterMap &BoardMaps::MapOf(int board)
{
    // No range check here; every caller tests BoardInRange first.
    auto &slot = maps_[size_t(board)];
    if (!slot)
        slot = std::make_unique<BoardRegisterMap>();
    return *slot;
}

void BoardMaps::Enter(int index, const ControlView &c)
{
    const int b = c.adresTablo;
    switch (c.kind) {
    case BoundKind::TgpSpinEdit: {
        const int n = SpinDigitCount(c.maxValue);
        // All n registers must fit, otherwise nothing is entered, never part of them.
        if (!c.visible || !BoardInRange(b) || !RegistersInRange(c.numberRegister, n))
            return;
        auto &map = MapOf(b);
        for (int k = 0; k < n; ++k)
            map.regComponent[c.numberRegister + k] = index;
        return;
    }
    case BoundKind::TGPStringGrid: {
        if (!c.visible)
            return;
        // The map is created before the list is parsed, so a bad list on a board in range throws
        // after leaving an empty map. On a board out of range the list is still parsed and can
        // still throw.
        BoardRegisterMap *map = BoardInRange(b) ? &MapOf(b) : nullptr;
        const std::vector<int> firsts = ParseRegisterList(c.registerList);
        if (!map)
            return;
        // "0;5;10" gives lines starting at 0, 5 and 10, owning registers 0 to 14. A line whose
        // five registers do not all fit is skipped, and any later lines are still tried.
        for (size_t line = 0; line < firsts.size() && line < size_t(GridLines); ++line) {
            const int r = firsts[line];
            if (!RegistersInRange(r, GridLineRegisters))
                continue;
            for (int k = 0; k < GridLineRegisters; ++k)
                map->regComponent[r + k] = index;
            // Only a line's first register records which line it is; the image reads it there and
            // steps over the other four.
            map->gridLineOfReg[r] = int(line);
        }
        return;
    }
    case BoundKind::TgpTimeEdit: {
        // Two mask characters per register, by integer division: a 5-character mask gives 2
        // registers.
        const int n = int(c.mask.size() / 2);
        if (!c.visible || n == 0 || !BoardInRange(b) || !RegistersInRange(c.numberRegister, n))
            return;
        auto &map = MapOf(b);
        for (int k = 0; k < n; ++k)
            map.regComponent[c.numberRegister + k] = index;
        // A board has one clock entry, so the last time edit entered on a board wins.
        map.clockComponent[0] = index;
        return;
    }
    case BoundKind::TGPCheckBox:
    case BoundKind::TGPButton: {
        // A check box with a nonzero valueT is entered even while hidden, the same rule
        // RegisterBits uses to light it; a button only while visible.
        const bool keptWhileHidden = c.kind == BoundKind::TGPCheckBox && c.valueT != 0;
        if (!(c.visible || keptWhileHidden) || !BoardInRange(b) || !RegistersInRange(c.numberRegister, 1))
            return;
        MapOf(b).bitComponent[c.numberRegister] = index;
        return;
    }
    default:
        return;
    }
}

void BoardMaps::Close()
{
    for (auto &map : maps_) {
        if (!map)
            continue;
        for (int r = 0; r < RegisterCount; ++r) {
            // A register that only bits use gets the bit component as its owner, so the image
            // emits a byte there. Registers that a digit owns keep that owner, and their bits are
            // ORed into the digit byte.
            if (map->bitComponent[r] != -1 && map->regComponent[r] == -1)
                map->regComponent[r] = map->bitComponent[r];
        }
    }
    FillSegmentRow1();
}

} // namespace protocol
