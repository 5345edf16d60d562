#pragma once
// The board commands built from the maps and the controls: board setup, siren, calendar clock
// and blank. Each hands its frames to a FrameSink.
#include "protocol/BoardMaps.h"
#include "protocol/ControlView.h"
#include "protocol/FrameSink.h"

#include <QByteArray>
#include <QString>

namespace protocol {

// Data of board b's setup frame: its address, three zero bytes, its highest owned register,
// then, when its clock is the game clock "TimeEdt", the clock's segment row, the registers of
// its hours, minutes, seconds and "д" digits, nine 0xFF and five 0x00 (34 bytes); otherwise
// 21 bytes 0xFF (26 bytes). A mask whose second character is not a digit throws
// platform::EConvertError.
QByteArray BoardSetupData(int board, const BoardRegisterMap &map, const ControlViews &controls);

// One setup frame per mapped board, boards in ascending order.
void SendBoardSetup(const BoardMaps &maps, const ControlViews &controls, const FrameSink &send);

// Siren on board 0 for the length in seconds typed with the comma ("1,0"); a text that is not
// a number throws platform::EConvertError and nothing is sent.
void SendSiren(const QString &lengthText, const FrameSink &send);

// Calendar clock of board 0, packed BCD: hour, minute, second, day, month, year - 2000.
void SendSetClock(int hour, int minute, int second, int day, int month, int year, const FrameSink &send);

// Zeros into registers 0 to 48 of every mapped board (first register 0, then 49 zero bytes).
void SendBlank(const BoardMaps &maps, const FrameSink &send);

} // namespace protocol
