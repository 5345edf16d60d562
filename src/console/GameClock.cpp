#include "console/GameClock.h"

#include "console/ClockText.h"

#include <cmath>

using platform::TDateTime;

namespace console {

GameClock::Result GameClock::Step(TDateTime &base, TDateTime &startedAt, TDateTime now, bool countDown,
                                  const QString &periodLength)
{
    Result r;
    if (countDown) {
        base -= now - startedAt;
        r.text = ClockText::Game(base);
        startedAt = now;
        if (r.text == QLatin1String("00:00") || base <= 0) {
            r.ended = true;
            r.text = QStringLiteral("00:00");
        }
        return r;
    }
    base += now - startedAt;
    r.text = ClockText::Game(base);
    startedAt = now;
    const bool capped = base >= ClockText::GameCap();
    if (r.text == periodLength || capped) {
        r.ended = true;
        if (capped)
            r.text = QStringLiteral("99:59");
    }
    return r;
}

GameClock::WholeSeconds GameClock::SavedPair(TDateTime value, TDateTime stamp, bool countDown)
{
    constexpr double kMsPerDay = 86400000.0;
    const auto downToSecond = [](long long ms) { return ms - (ms % 1000 + 1000) % 1000; };
    // In whole milliseconds, as the local clock gives its moments. The stamp goes to the whole
    // second at which the value is the larger (before it counting down, after it counting up),
    // so that a value that has just left zero is not kept as a negative one, which the text
    // form cannot hold.
    const long long stampMs = std::llround(stamp * kMsPerDay);
    const long long wholeStampMs = downToSecond(countDown ? stampMs : stampMs + 999);
    const long long moved = wholeStampMs - stampMs;
    const long long valueMs = std::llround(value * kMsPerDay) + (countDown ? -moved : moved);
    return WholeSeconds{static_cast<double>(downToSecond(valueMs + 500)) / kMsPerDay,
                        static_cast<double>(wholeStampMs) / kMsPerDay};
}

GameClock::Result GameClock::TimeOutStep(TDateTime end, TDateTime &left, TDateTime now)
{
    Result r;
    if (end < now) {
        r.ended = true;
        return r;
    }
    left = end - now;
    r.text = ClockText::TimeOut(left);
    return r;
}

} // namespace console
