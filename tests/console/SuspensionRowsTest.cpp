// One side's suspended players: adding, freeing by hand, and the countdown against a clock the
// test drives.
#include "console/SuspensionRows.h"
#include "platform/Exceptions.h"
#include "support/DrivenClock.h"

#include <QStringList>
#include <gtest/gtest.h>

using console::SuspensionRows;
using platform::TDateTime;
using testsupport::DrivenClock;

namespace {

// Fixture giving SuspensionRows three rows backed by plain arrays and a two-column cell table, so
// each test can inspect both the stored values and the shown text.
class SuspensionSide : public ::testing::Test {
protected:
    int player[3] = {0, 0, 0};
    TDateTime time[3] = {0, 0, 0};
    TDateTime stamp[3] = {0, 0, 0};
    QString cells[2][3];
    // Tick reads platform::Now() after advancing this clock, so the expected texts assume that
    // value follows it.
    DrivenClock clock;
    // Declared after the arrays and the clock so they already exist when it is built; column 0 of
    // cells holds the player number and column 1 the time text.
    SuspensionRows rows{player, time, stamp, [this](int c, int r) { return cells[c][r]; },
                        [this](int c, int r, const QString &t) { cells[c][r] = t; }};

    // "number time" of each row, "-" for a free row (both cells empty).
    QString Shown() const
    {
        // Example: rows 12/"2:00", empty, 3/"0:45" give "12 2:00 | - | 3 0:45".
        QStringList out;
        for (int r = 0; r < 3; ++r) {
            if (cells[0][r].isEmpty() && cells[1][r].isEmpty())
                out << QStringLiteral("-");
            else
                out << cells[0][r] + QLatin1Char(' ') + cells[1][r];
        }
        return out.join(QLatin1String(" | "));
    }
    void Tick(double ms = 100)
    {
        clock.AdvanceMs(ms);
        rows.Step(platform::Now());
    }
};

} // namespace

TEST_F(SuspensionSide, AddsIntoTheFirstFreeRowAndRefusesAFourth)
{
    EXPECT_TRUE(rows.Add(12, QStringLiteral("2:00"), clock.Now()));
    EXPECT_TRUE(rows.Add(7, QStringLiteral("1:30"), clock.Now()));
    EXPECT_TRUE(rows.Add(3, QStringLiteral("0:45"), clock.Now()));
    EXPECT_EQ(Shown(), QStringLiteral("12 2:00 | 7 1:30 | 3 0:45"));

    // A fourth player is not added, silently: not even its time text is looked at.
    EXPECT_FALSE(rows.Add(99, QStringLiteral("5:00"), clock.Now()));
    // "5:99" is an invalid time, yet with no free row the result is false rather than an
    // exception.
    EXPECT_FALSE(rows.Add(98, QStringLiteral("5:99"), clock.Now()));
    EXPECT_EQ(Shown(), QStringLiteral("12 2:00 | 7 1:30 | 3 0:45"));
    // 12 + 7 + 3 = 22 proves neither refused player overwrote a row.
    EXPECT_EQ(player[0] + player[1] + player[2], 22);

    // Freeing the middle row makes room again, at the end.
    rows.Free(1);
    // Free(1) shifts row 3 up into row 2, so the new player lands in the third row.
    EXPECT_TRUE(rows.Add(99, QStringLiteral("5:00"), clock.Now()));
    EXPECT_EQ(Shown(), QStringLiteral("12 2:00 | 3 0:45 | 99 5:00"));
}

TEST_F(SuspensionSide, BadTimeChangesNothing)
{
    rows.Add(4, QStringLiteral("1:00"), clock.Now());
    // The row count is checked too: player 5 must not be left half-stored in row 2 after the
    // throw.
    EXPECT_THROW(rows.Add(5, QStringLiteral("2:75"), clock.Now()), platform::EConvertError);
    EXPECT_EQ(player[1], 0);
    EXPECT_EQ(Shown(), QStringLiteral("4 1:00 | - | -"));
}

TEST_F(SuspensionSide, CountdownFreesRowsAndMovesTheOthersUp)
{
    struct Case {
        const char *what;
        const char *times[3];
        double elapsedMs; // one tick of this length after adding
        const char *shown;
    } cases[] = {
        {"0:00 is freed at the first tick", {"0:00", nullptr, nullptr}, 100, "- | - | -"},
        {"2:00 shows 1:59 at the next tick", {"2:00", nullptr, nullptr}, 100, "1 1:59 | - | -"},
        {"with less than a second left it is freed", {"2:00", nullptr, nullptr}, 119050, "- | - | -"},
        {"one second left still shows", {"2:00", nullptr, nullptr}, 118950, "1 0:01 | - | -"},
        {"the first expires, the others move up", {"0:30", "1:00", "2:00"}, 30000, "2 0:30 | 3 1:30 | -"},
        {"two rows end in the same tick", {"0:30", "0:30", "2:00"}, 30000, "3 1:30 | - | -"},
        {"the first and the last end together", {"0:30", "2:00", "0:30"}, 30000, "2 1:30 | - | -"},
        {"all three end together", {"0:10", "0:20", "0:05"}, 25000, "- | - | -"},
    };
    for (const Case &c : cases) {
        // Each Free(0) shifts the rest up, so three calls empty every row before the case starts.
        for (int r = 0; r < 3; ++r)
            rows.Free(0);
        for (int r = 0; r < 3 && c.times[r]; ++r)
            ASSERT_TRUE(rows.Add(r + 1, QString::fromLatin1(c.times[r]), clock.Now()));
        // Remaining time is shown rounded down: 120 s minus 0.1 s shows 1:59, while 0.95 s left
        // frees the row but 1.05 s shows 0:01.
        Tick(c.elapsedMs);
        EXPECT_EQ(Shown(), QString::fromLatin1(c.shown)) << c.what;
        for (int r = 0; r < 3; ++r) {
            // A row's player entry must be zero exactly when the expected text shows "-" for that
            // row.
            const bool free =
                QString::fromLatin1(c.shown).split(QLatin1String(" | ")).at(r) == QLatin1String("-");
            EXPECT_EQ(player[r] == 0, free) << c.what << " row " << r;
        }
    }
}

TEST_F(SuspensionSide, EveryTickCountsTheRealTimeSinceItsStamp)
{
    rows.Add(8, QStringLiteral("2:00"), clock.Now());
    Tick(100);
    EXPECT_EQ(cells[1][0], QStringLiteral("1:59"));
    for (int i = 0; i < 9; ++i)
        Tick(1000);
    EXPECT_EQ(cells[1][0], QStringLiteral("1:50"));

    // The clock stood for five minutes: Start restamps the row, so the time is not counted.
    clock.AdvanceSeconds(300);
    rows.Restamp(clock.Now());
    Tick(1000);
    EXPECT_EQ(cells[1][0], QStringLiteral("1:49"));
    // time holds the remaining time in days: 120 − 0.1 − 9 − 1 = 109.9 s, since the five minutes
    // before Restamp are not counted.
    EXPECT_NEAR(time[0] * 86400.0, 109.9, 1e-3);
}

TEST_F(SuspensionSide, FreeingByHand)
{
    rows.Add(10, QStringLiteral("1:00"), clock.Now());
    rows.Add(20, QStringLiteral("2:00"), clock.Now());
    rows.Add(30, QStringLiteral("3:00"), clock.Now());
    const TDateTime stamp2 = stamp[2];

    // Row 1 freed while the clock stands: rows 2 and 3 move up and stay shown.
    rows.Free(0);
    EXPECT_EQ(Shown(), QStringLiteral("20 2:00 | 30 3:00 | -"));
    EXPECT_EQ(player[0], 20);
    EXPECT_EQ(player[1], 30);
    EXPECT_EQ(player[2], 0);
    // Row 3's 3:00 and its stamp moved into index 1 along with its player.
    EXPECT_NEAR(time[1] * 86400.0, 180, 1e-6);
    EXPECT_EQ(stamp[1], stamp2);

    // A free row changes nothing.
    rows.Free(2);
    EXPECT_EQ(Shown(), QStringLiteral("20 2:00 | 30 3:00 | -"));

    // The last row freed leaves the others.
    rows.Free(1);
    EXPECT_EQ(Shown(), QStringLiteral("20 2:00 | - | -"));
}

TEST(SuspensionRowsNames, ClearButtonNames)
{
    struct Case {
        const char *name;
        bool left;
        int row;
    } cases[] = {
        {"ClearL1Edt", true, 0},  {"ClearL3Edt", true, 2},  {"ClearR1Edt", false, 0},
        {"ClearR3Edt", false, 2}, {"ClearX2Edt", false, 1},
    };
    for (const Case &c : cases) {
        // left starts opposite to the expected value, so the check below proves the call writes
        // it.
        bool left = !c.left;
        EXPECT_EQ(SuspensionRows::RowOfClearButton(QString::fromLatin1(c.name), left), c.row) << c.name;
        EXPECT_EQ(left, c.left) << c.name;
    }
    bool left = false;
    // Digits outside 1 to 3, a missing suffix or a non-digit all give -1; "ClearX2Edt" above shows
    // that any letter other than L counts as the right side.
    for (const char *bad : {"ClearL0Edt", "ClearL9Edt", "Clear", "ClearLxEdt"})
        EXPECT_EQ(SuspensionRows::RowOfClearButton(QString::fromLatin1(bad), left), -1) << bad;
}
