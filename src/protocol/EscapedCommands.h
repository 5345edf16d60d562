#pragma once
// The commands that go to the board in escaped frames (0x10, body with 0x10 doubled, checksum
// 0x55 XOR the body, 0x10 0xFE): the clock switch, the game time and the score request, and the
// decoding of the board's score answer.
#include <QString>
#include <array>
#include <cstdint>

namespace klink {
class th;
}

namespace protocol {

constexpr uint8_t CmdClockSwitchTime = 0x53;  // 'S': the switch button reads "Время"
constexpr uint8_t CmdClockSwitchOther = 0x54; // 'T': any other caption
constexpr uint8_t CmdGameTime = 0x97;
constexpr uint8_t CmdScoreRequest = 0x3C; // '<'
constexpr uint8_t ScoreAnswerCode = 0x7C; // '|'

// The clock switch command for the switch button's caption.
uint8_t ClockSwitchCommand(const QString &caption);

// The game time frame from the dialog's time field "mm:ss". Each byte goes out the moment it is
// known: minutes that are not a number throw platform::EConvertError after 0x10 0x97, seconds
// after the minutes byte; a field too short throws the range error at the same points.
void SendGameTime(klink::th &link, const QString &field);

// The score state the board answers with.
struct ScoreAnswer {
    int scoreL = 0, scoreR = 0;
    int period = 0, follL = 0, follR = 0;
    int flch = 0, frch = 0;  // number of the ticked score foul lamp, 1 to 3 (other: none)
    int slch = 0, srch = 0;  // number of the ticked foul lamp 1 to 4 (other: none)
    std::array<int, 8> pp{}; // set scores PP1 .. PP8
};

// Decodes an answer as the reader stored it (code first, escapes removed). Only a whole answer,
// the code 0x7C and all 19 value bytes, is taken.
bool DecodeScoreAnswer(const uint8_t *answer, int length, ScoreAnswer &out);

} // namespace protocol
