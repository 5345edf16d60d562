#pragma once
// The text forms of the console's clocks and their conversions:
// - the game clock "mm:ss" (minutes capped at 99, "00:00" to "99:59");
// - the time-out display: whole seconds left, at least two digits ("59" ... "09" ... "00");
// - a suspension's time cell "m:ss" (one minute digit, "9:59" down to "0:00").
// Values are date-times (days as a double); a duration is the difference of two of them.
#include "platform/DateTime.h"

#include <QString>

namespace console {

class ClockText {
public:
    // Game clock text of a value: minutes (hours counted in, capped at 99) and seconds,
    // two digits each. Milliseconds are dropped after rounding to the nearest millisecond.
    static QString Game(platform::TDateTime value);
    // The value of a game clock text as Start reads it: the text left-padded with "0" to five
    // characters, characters 1-2 the minutes and 4-5 the seconds (the third is not looked at);
    // 60 minutes or more count as one hour. Throws EConvertError on a non-number, a negative
    // number or seconds above 59.
    static platform::TDateTime GameValue(const QString &text);
    // Time-out display of the time left: the whole seconds (minutes times 60 plus seconds,
    // hours dropped), with a "0" in front below 10.
    static QString TimeOut(platform::TDateTime left);
    // Suspension time cell of the time left: one minute digit (capped at 9, hours dropped),
    // a colon and two second digits.
    static QString Suspension(platform::TDateTime left);
    // The value of a suspension dialog text "m:ss", read as the time "0:0" + text (0 hours).
    // Throws EConvertError when it is not a valid time (seconds above 59, a non-number).
    static platform::TDateTime SuspensionValue(const QString &text);

    // The largest game clock value, 99 minutes 59 seconds.
    static platform::TDateTime GameCap();
};

} // namespace console
