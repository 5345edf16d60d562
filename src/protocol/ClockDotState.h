#pragma once
// The clock-dot blink state that the register image and the idle clock refresh share: the dot
// follows each change of the seconds digit, shown for one second and hidden for the next.
#include <cstdint>

namespace protocol {

struct ClockDotState {
    uint8_t blinkLastChar = 0; // the seconds digit at the last clock encoding
    bool blinkOn = false;      // the dot is shown while that digit stays the same

    // Applies the rule for seconds digit c5 and tells whether this encoding carries the dot:
    // the same digit keeps the state (dot while on); a new digit flips it and shows no dot.
    bool Next(uint8_t c5)
    {
        bool dot = false;
        if (c5 == blinkLastChar)
            dot = blinkOn;
        else
            blinkOn = !blinkOn;
        blinkLastChar = c5;
        return dot;
    }
};

} // namespace protocol
