#pragma once
// The register maps of boards 0 to 4, built once from the bound controls when the main window
// is shown and only read afterwards (by the senders on the worker and by the board setup of
// Ctrl+Alt+E on the GUI thread).
#include "protocol/BoardRegisterMap.h"
#include "protocol/ControlView.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace protocol {

// The grid's register list read left to right: ';' ends a number, every other character must
// be a decimal digit, a number without digits is 0, and the number after the last ';' always
// counts. Throws platform::EConvertError at any other character and at a number beyond the
// 32-bit range.
std::vector<int> ParseRegisterList(const QString &list);

// Number of registers of a spin edit: the characters of its maximum as a decimal integer.
int SpinDigitCount(double maxValue);

class BoardMaps {
public:
    // The map of board b, or nullptr when the board has none (also for b outside 0 to 4).
    const BoardRegisterMap *Map(int board) const;

    // Enters component `index` for its kind (only the five register-bound kinds are entered).
    // An entry that falls outside boards 0 to 4 or registers 0 to 49 is left out, and a grid
    // enters at most its three lines. Throws platform::EConvertError from a bad grid list.
    void Enter(int index, const ControlView &c);

    // The closing steps: bits merged into registers that no digit owns, then row 1 of the
    // segment table filled.
    void Close();

private:
    BoardRegisterMap &MapOf(int board);
    std::array<std::unique_ptr<BoardRegisterMap>, BoardCount> maps_;
};

} // namespace protocol
