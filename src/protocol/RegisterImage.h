#pragma once
// The register image: per mapped board, one seven-segment byte for every register a control
// owns, walked in ascending register order and sent packed (an unowned register gives no byte)
// as one write-registers frame starting at register 0.
#include "protocol/BoardMaps.h"
#include "protocol/ClockDotState.h"
#include "protocol/ControlView.h"
#include "protocol/FrameSink.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace protocol {

// The five bytes of a suspended-player line: player number (two digits, a blank in front of
// one), then the time "m:ss" without its colon, the dot on its minute. An empty time is dark.
// A time of one to three characters throws the range error.
std::array<uint8_t, 5> GridLineBytes(const QString &player, const QString &time);

// The bits that the ticked check boxes and lit arrow buttons of board b set per register.
std::array<uint8_t, RegisterCount> RegisterBits(int board, const ControlViews &controls,
                                                const QString &leftArrowImage,
                                                const QString &rightArrowImage);

// The data of board b's image frame (first register 0, then the packed register bytes).
QByteArray BoardImage(int board, const BoardRegisterMap &map, const ControlViews &controls,
                      const QString &leftArrowImage, const QString &rightArrowImage, ClockDotState &dot);

// Sends the image of every mapped board, boards in ascending order. An exception while a board
// is built leaves at once: the boards before it have had their frames.
void SendRegisterImage(const BoardMaps &maps, const ControlViews &controls, const QString &leftArrowImage,
                       const QString &rightArrowImage, ClockDotState &dot, const FrameSink &send);

} // namespace protocol
