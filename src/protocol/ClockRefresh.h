#pragma once
// The idle clock refresh: the game clock's four digits (with the blinking dot), the time-out's
// two digits and every sent line of the two suspended-player grids, each as its own
// write-registers frame to board 0 at the controls' own register numbers. No map is used.
#include "protocol/ClockDotState.h"
#include "protocol/ControlView.h"
#include "protocol/FrameSink.h"

namespace protocol {

struct ClockRefreshControls {
    const ControlView *timeEdt = nullptr;    // TimeEdt
    const ControlView *timeOutEdt = nullptr; // TimeOutEdt
    const ControlView *deLstR = nullptr;     // DeLstR
    const ControlView *deLstL = nullptr;     // DeLstL
};

// Sends the refresh frames in order: clock, time-out, right grid lines, left grid lines. A bad
// register list or a malformed time cell throws; the frames before it stay sent.
void SendClockRegisters(const ClockRefreshControls &controls, ClockDotState &dot, const FrameSink &send);

} // namespace protocol
