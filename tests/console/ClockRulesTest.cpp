// The clock texts, the value Start reads from the clock text, and the clock and time-out steps
// against a clock the test drives.
#include "console/ClockText.h"
#include "console/GameClock.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "support/DrivenClock.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using console::ClockText;
using console::GameClock;
using platform::TDateTime;
using testsupport::DrivenClock;

namespace {

TDateTime Hms(int h, int m, double s)
{
    return (h * 3600.0 + m * 60.0 + s) / 86400.0;
}

double ToSeconds(TDateTime t)
{
    return t * 86400.0;
}

} // namespace

TEST(ClockText, GameTextOfValues)
{
    struct Case {
        TDateTime value;
        const char *text;
    } cases[] = {
        {0, "00:00"},
        {Hms(0, 10, 5.7), "10:05"},    // fractions are dropped
        {Hms(0, 0, 59.9996), "01:00"}, // taken to the nearest millisecond first
        {Hms(1, 0, 0), "60:00"},       // hours count as minutes
        {Hms(1, 15, 30), "75:30"},
        {Hms(1, 39, 59), "99:59"},
        {Hms(2, 0, 7), "99:07"},    // minutes capped at 99
        {-Hms(0, 0, 0.4), "00:00"}, // past the end of a count-down
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClockText::Game(c.value), QString::fromLatin1(c.text)) << ToSeconds(c.value);
}

TEST(ClockText, StartReadsTheClockText)
{
    struct Case {
        const char *text;
        TDateTime value;
    } cases[] = {
        {"", 0}, // padded to "00000"
        {"00:00", 0},
        {"60:00", Hms(1, 0, 0)},
        {"75:30", Hms(1, 15, 30)},
        {"5:30", Hms(0, 5, 30)}, // read as 05:30
        {"530", Hms(0, 0, 30)},  // "00530": minutes "00", seconds "30"
        {"99:59", Hms(1, 39, 59)},
        {"12x34", Hms(0, 12, 34)}, // the third character is not looked at
    };
    for (const Case &c : cases)
        EXPECT_NEAR(ToSeconds(ClockText::GameValue(QString::fromLatin1(c.text))), ToSeconds(c.value), 1e-6)
            << c.text;

    for (const char *bad : {"12:75", "ab:cd", "-1:30", "12:-5", "1:2:3"})
        EXPECT_THROW(ClockText::GameValue(QString::fromLatin1(bad)), platform::EConvertError) << bad;
}

TEST(ClockText, TimeOutAndSuspensionTexts)
{
    struct Case {
        double seconds;
        const char *timeOut;
        const char *suspension;
    } cases[] = {
        {59.9, "59", "0:59"},   {9.5, "09", "0:09"},  {0.5, "00", "0:00"},  {0, "00", "0:00"},
        {119.9, "119", "1:59"}, {125, "125", "2:05"}, {720, "720", "9:00"}, // minute digit capped at 9
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ClockText::TimeOut(c.seconds / 86400.0), QString::fromLatin1(c.timeOut)) << c.seconds;
        EXPECT_EQ(ClockText::Suspension(c.seconds / 86400.0), QString::fromLatin1(c.suspension)) << c.seconds;
    }
    EXPECT_NEAR(ToSeconds(ClockText::SuspensionValue(QStringLiteral("2:00"))), 120, 1e-6);
    EXPECT_NEAR(ToSeconds(ClockText::SuspensionValue(QStringLiteral("0:45"))), 45, 1e-6);
    EXPECT_EQ(ClockText::SuspensionValue(QStringLiteral("0:00")), 0);
    EXPECT_THROW(ClockText::SuspensionValue(QStringLiteral("2:75")), platform::EConvertError);
}

TEST(GameClock, StepEndsThePeriod)
{
    struct Case {
        const char *what;
        bool countDown;
        TDateTime base;
        double elapsed;
        const char *periodLength;
        const char *text;
        bool ended;
    } cases[] = {
        {"up, short of the period", false, Hms(0, 19, 58.9), 0.1, "20:00", "19:59", false},
        {"up, reaches the period", false, Hms(0, 19, 59.95), 0.1, "20:00", "20:00", true},
        {"up, stands at the period", false, Hms(0, 20, 0), 0.1, "20:00", "20:00", true},
        {"up, no matching period", false, Hms(0, 20, 0), 0.1, " 5:00", "20:00", false},
        {"up, below the cap", false, Hms(1, 39, 58.5), 0.1, " 5:00", "99:58", false},
        {"up, reaches the cap", false, Hms(1, 39, 58.95), 0.1, " 5:00", "99:59", true},
        {"up, far past the cap", false, Hms(0, 5, 0), 3 * 3600.0, "20:00", "99:59", true},
        {"up, three minutes closed", false, Hms(0, 5, 0), 180, "20:00", "08:00", false},
        {"up, over an hour", false, Hms(1, 15, 29.95), 0.1, "20:00", "75:30", false},
        {"down, one second left", true, Hms(0, 0, 1.15), 0.1, "20:00", "00:01", false},
        {"down, under a second left", true, Hms(0, 0, 1.05), 0.1, "20:00", "00:00", true},
        {"down, past zero", true, Hms(0, 0, 5), 10, "20:00", "00:00", true},
        {"down, from the period", true, Hms(0, 20, 0), 0.1, "20:00", "19:59", false},
    };
    for (const Case &c : cases) {
        DrivenClock clock;
        TDateTime base = c.base;
        TDateTime startedAt = clock.Now();
        clock.AdvanceSeconds(c.elapsed);
        const GameClock::Result r = GameClock::Step(base, startedAt, platform::Now(), c.countDown,
                                                    QString::fromLatin1(c.periodLength));
        EXPECT_EQ(r.text, QString::fromLatin1(c.text)) << c.what;
        EXPECT_EQ(r.ended, c.ended) << c.what;
        EXPECT_EQ(startedAt, clock.Now()) << c.what;
        const double expected = ToSeconds(c.base) + (c.countDown ? -c.elapsed : c.elapsed);
        EXPECT_NEAR(ToSeconds(base), expected, 1e-4) << c.what;
    }
}

TEST(GameClock, CountsRealElapsedTimeNotTicks)
{
    // Ticks arrive late and irregularly; the value follows the real time all the same.
    DrivenClock clock;
    TDateTime base = 0, startedAt = clock.Now();
    const double gaps[] = {100, 130, 90, 1000, 100, 2500, 100, 80};
    double total = 0;
    QString text;
    for (double gap : gaps) {
        clock.AdvanceMs(gap);
        total += gap;
        text = GameClock::Step(base, startedAt, platform::Now(), false, QStringLiteral("20:00")).text;
    }
    EXPECT_NEAR(ToSeconds(base), total / 1000.0, 1e-4);
    EXPECT_EQ(text, QStringLiteral("00:04"));
}

TEST(GameClock, SixtySecondTimeOut)
{
    // Ticks every 100 ms: 59 first (never 60), 00 during the last second, then empty, ending once.
    DrivenClock clock;
    const TDateTime end = platform::IncSecond(clock.Now(), 60);
    TDateTime left = 0;
    QStringList shown;
    int endings = 0;
    for (int tick = 0; tick < 620; ++tick) {
        clock.AdvanceMs(100);
        const GameClock::Result r = GameClock::TimeOutStep(end, left, platform::Now());
        if (r.ended) {
            ++endings;
            EXPECT_TRUE(r.text.isEmpty());
            break;
        }
        if (shown.isEmpty() || shown.back() != r.text)
            shown << r.text;
    }
    EXPECT_EQ(endings, 1);
    ASSERT_EQ(shown.size(), 60);
    EXPECT_EQ(shown.front(), QStringLiteral("59"));
    EXPECT_EQ(shown.at(50), QStringLiteral("09"));
    EXPECT_EQ(shown.back(), QStringLiteral("00"));
}

TEST(GameClock, ZeroLengthTimeOutEndsAtTheNextTick)
{
    DrivenClock clock;
    const TDateTime end = platform::IncSecond(clock.Now(), 0);
    TDateTime left = 0;
    clock.AdvanceMs(100);
    EXPECT_TRUE(GameClock::TimeOutStep(end, left, platform::Now()).ended);
}

// The saved state keeps a running value as a pair of whole seconds. Read back as the file gives
// it (the text of whole seconds), the pair is never more than half a second off the value it was
// made from, at whatever fraction of a second the value and its stamp stood, counting either way.
TEST(GameClock, SavedPairGivesTheValueBackWithinHalfASecond)
{
    const TDateTime afternoon = 46093.0 + Hms(14, 37, 0); // 12 March 2026, 14:37
    const struct {
        const char *what;
        bool countDown;
        double seconds; // the value's whole seconds
    } cases[] = {
        {"clock counting down from 20:00", true, 1200},
        {"clock counting up from 05:00", false, 300},
        {"suspension with a second left", true, 1},
        {"clock counting up from zero", false, 0},
    };
    for (const auto &c : cases) {
        double worst = 0;
        for (int valueMs = 0; valueMs < 1000; valueMs += 7) {
            for (int stampMs = 0; stampMs < 1000; stampMs += 11) {
                const TDateTime value = Hms(0, 0, c.seconds + valueMs / 1000.0);
                const TDateTime stamp = afternoon + Hms(0, 0, stampMs / 1000.0);
                const GameClock::WholeSeconds pair = GameClock::SavedPair(value, stamp, c.countDown);
                TDateTime readValue = -1, readStamp = -1;
                ASSERT_TRUE(platform::TryStrToDateTime(platform::DateTimeToStr(pair.value), readValue));
                ASSERT_TRUE(platform::TryStrToDateTime(platform::DateTimeToStr(pair.stamp), readStamp));
                // Both run at one second a second: compared at any later moment they differ by
                // the same amount.
                const TDateTime at = stamp + Hms(0, 2, 3.25);
                const double sign = c.countDown ? -1 : 1;
                const double truth = ToSeconds(value + sign * (at - stamp));
                const double read = ToSeconds(readValue + sign * (at - readStamp));
                worst = std::max(worst, std::fabs(read - truth));
            }
        }
        EXPECT_LE(worst, 0.5 + 1e-6) << c.what;
    }
}
