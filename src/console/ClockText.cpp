/*
 * Converts clock values to and from display texts. Every formatter first clamps a negative
 * duration to zero through Split, then decodes hours, minutes and seconds.
 */
#include "console/ClockText.h"

#include "platform/Convert.h"
#include "platform/Exceptions.h"

using platform::TDateTime;

namespace console {

namespace {

// Hours, minutes and seconds of a duration; a negative duration counts as none (a clock or
// countdown that has run past its end shows zero until its end is acted on).
platform::TimeParts Split(TDateTime value)
{
    return platform::DecodeTime(value > 0 ? value : 0.0);
}

QString TwoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString ClockText::Game(TDateTime value)
{
    const platform::TimeParts p = Split(value);
    // For example, 1:05:07 gives 65 minutes and "65:07"; 1:45:00 gives 105 minutes, which is
    // capped to "99:00".
    int minutes = p.min + 60 * p.hour;
    if (minutes > 99)
        minutes = 99;
    return TwoDigits(minutes) + QLatin1Char(':') + TwoDigits(p.sec);
}

TDateTime ClockText::GameValue(const QString &text)
{
    // "5:30" pads to "05:30", giving 5 minutes and 30 seconds; "75:00" becomes 1 hour 15 minutes.
    const QString s = text.rightJustified(5, QLatin1Char('0'));
    int minutes = platform::StrToInt(s.mid(0, 2));
    const int seconds = platform::StrToInt(s.mid(3, 2));
    int hours = 0;
    if (minutes >= 60) {
        hours = 1;
        minutes -= 60;
    }
    if (minutes < 0 || seconds < 0 || seconds > 59)
        throw platform::EConvertError(QStringLiteral("Invalid argument to time encode"));
    return platform::EncodeTime(hours, minutes, seconds, 0);
}

QString ClockText::TimeOut(TDateTime left)
{
    const platform::TimeParts p = Split(left);
    const int n = 60 * p.min + p.sec;
    // For example, 1 minute 5 seconds gives "65", and 7 seconds gives "07".
    return n < 10 ? QLatin1Char('0') + QString::number(n) : QString::number(n);
}

QString ClockText::Suspension(TDateTime left)
{
    const platform::TimeParts p = Split(left);
    const int minutes = p.min > 9 ? 9 : p.min;
    return QString::number(minutes) + QLatin1Char(':') + TwoDigits(p.sec);
}

TDateTime ClockText::SuspensionValue(const QString &text)
{
    // "2:30" is read as "0:02:30", which is 2 minutes 30 seconds.
    return platform::StrToTime(QStringLiteral("0:0") + text);
}

TDateTime ClockText::GameCap()
{
    // 99 minutes 59 seconds is written as 1 hour 39 minutes 59 seconds.
    return platform::EncodeTime(1, 39, 59, 0);
}

} // namespace console
