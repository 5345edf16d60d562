#pragma once
// The steps of the game clock and of the time-out countdown. Neither counts ticks: each step
// adds (or subtracts) the real time elapsed since the value was last brought up to date, so a
// late or skipped tick, or a console that was not running, costs no time.
#include "platform/DateTime.h"

#include <QString>

namespace console {

class GameClock {
public:
    struct Result {
        QString text;       // what the display shows after the step
        bool ended = false; // the period (or the time-out) has ended in this step
    };

    // One clock step at `now`. `base` is the clock's value as of `startedAt` (time played when
    // counting up, time left when counting down); both are brought up to date. The period ends
    // counting up when the text equals `periodLength` character for character or the value
    // reaches 99:59 (then the text is "99:59"), and counting down when the text is "00:00" or
    // the value is 0 or less (then the text is "00:00").
    static Result Step(platform::TDateTime &base, platform::TDateTime &startedAt, platform::TDateTime now,
                       bool countDown, const QString &periodLength);

    // A running value as the saved state keeps it, in whole seconds: `stamp` goes to a whole
    // second next to it, and `value` becomes what it is at that second, to the nearest second. A
    // value read back from the pair is then never more than half a second off the running one,
    // counting up or down, at whatever fraction of a second the two stood. (Each kept as it is
    // and cut to its whole second, the two cuts would add up to as much as two seconds counting
    // down.)
    struct WholeSeconds {
        platform::TDateTime value = 0;
        platform::TDateTime stamp = 0;
    };
    static WholeSeconds SavedPair(platform::TDateTime value, platform::TDateTime stamp, bool countDown);

    // One time-out step at `now`: ended (and an empty text) once `end` is earlier than now;
    // otherwise `left` becomes the time left and the text its whole seconds.
    static Result TimeOutStep(platform::TDateTime end, platform::TDateTime &left, platform::TDateTime now);
};

} // namespace console
