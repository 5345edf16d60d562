/*
 * Builds the idle refresh frames straight from the controls' own register numbers, each frame sent
 * to board 0 as its first register followed by digit bytes. The blinking dot's state comes from
 * the caller's ClockDotState, which the register image also advances. A grid's lines are placed by
 * its parsed register list.
 */
#include "protocol/ClockRefresh.h"

#include "protocol/BoardFrame.h"
#include "protocol/BoardMaps.h"
#include "protocol/RegisterImage.h"
#include "protocol/SegmentBits.h"

namespace protocol {

namespace {
void Send(const FrameSink &send, const uint8_t *data, uint16_t length)
{
    send(0, CmdWriteRegisters, data, length);
}

void SendGridLines(const ControlView &grid, const FrameSink &send)
{
    const std::vector<int> firsts = ParseRegisterList(grid.registerList);
    // A grid has three lines, and a line without a first register in the list has no place on
    // the board: such lines are not sent.
    for (int line = 0; line < grid.countLine && line < GridLines && size_t(line) < firsts.size(); ++line) {
        const auto &row = grid.cells[size_t(line)];
        const auto bytes = GridLineBytes(row[0], row[1]);
        uint8_t data[6] = {uint8_t(firsts[size_t(line)]), bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]};
        Send(send, data, sizeof data);
    }
}
} // namespace

void SendClockRegisters(const ClockRefreshControls &controls, ClockDotState &dot, const FrameSink &send)
{
    if (const ControlView *clock = controls.timeEdt; clock && clock->visible) {
        QByteArray s = AnsiText(clock->text);
        // Padded on the left with '0' to five characters: "5:07" becomes "05:07".
        if (s.size() < 5)
            s.prepend(QByteArray(5 - s.size(), '0'));
        // Both tables skip index 2, the colon. Forward sends m m s s; backward sends the same four
        // digits in reverse order.
        static const int forward[4] = {0, 1, 3, 4};
        static const int backward[4] = {4, 3, 1, 0};
        uint8_t data[5] = {uint8_t(clock->numberRegister), 0, 0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            // A direction other than 1 or -1 leaves the digit byte 0, so the digit is dark.
            if (clock->direction == 1)
                data[1 + k] = EncodeSegments(uint8_t(s[forward[k]]), 1);
            else if (clock->direction == -1)
                data[1 + k] = EncodeSegments(uint8_t(s[backward[k]]), 1);
        }
        // The state advances on the last seconds digit even when the digits are dark. The dot goes
        // on data[3], the third digit byte.
        if (dot.Next(uint8_t(s[4])))
            data[3] |= SegmentDot;
        Send(send, data, sizeof data);
    }
    if (const ControlView *timeOut = controls.timeOutEdt; timeOut && timeOut->visible) {
        QByteArray s = AnsiText(timeOut->text);
        // Padded on the left with blanks to two characters: "7" becomes " 7". A longer text sends
        // only its first two.
        if (s.size() < 2)
            s.prepend(QByteArray(2 - s.size(), ' '));
        uint8_t data[3] = {uint8_t(timeOut->numberRegister), EncodeSegments(uint8_t(s[0]), 1),
                           EncodeSegments(uint8_t(s[1]), 1)};
        Send(send, data, sizeof data);
    }
    // The right grid is sent before the left, as the header's order states.
    for (const ControlView *grid : {controls.deLstR, controls.deLstL}) {
        if (grid && grid->visible)
            SendGridLines(*grid, send);
    }
}

} // namespace protocol
