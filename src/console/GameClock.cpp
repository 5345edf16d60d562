#include "console/GameClock.h"

#include "console/ClockText.h"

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
