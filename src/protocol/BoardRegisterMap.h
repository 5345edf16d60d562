#pragma once
// The register map of one board: per register the component that owns it, the component that
// sets bits in it and, at the first register of a grid line, the line's index; plus the board's
// clock. Entries are indices into the main window's owned-components list, -1 meaning none.
#include <cstdint>

namespace protocol {

constexpr int BoardCount = 5;
constexpr int RegisterCount = 50;
constexpr int GridLineRegisters = 5;
constexpr int GridLines = 3;

struct BoardRegisterMap {
    int32_t regComponent[RegisterCount];
    int32_t clockComponent[5];
    int32_t bitComponent[RegisterCount];
    int32_t gridLineOfReg[RegisterCount];

    // Every component entry -1; grid lines 0 where no line starts.
    BoardRegisterMap();
};

} // namespace protocol
