// The one-second save goes on behind its own error box: the staged program on a small disk of
// its own and an X server of its own (no window manager), the clock running towards the end of
// a 00:20 period. The disk fills, the save's error box comes up; the disk is freed and the box
// left open. The saves take up again at once, so the file follows the clock to the period's end
// and says that the clock stopped: a console ended then, without its close sequence, comes back
// stopped, not running on past the end. The box stays the one that came up first. Skipped where there is no
// Xvfb or XTest library, or no tmpfs can be mounted.
#include "platform/DateTime.h"
#include "platform/IniFile.h"
#include "support/ConsoleOnX.h"
#include "support/RefusedWrites.h"
#include "support/WaitFor.h"

#include <QFile>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using testsupport::StagedProgram;

// The application's error box.
const QByteArray ErrorTitle = "Kelvane";

// The small disk comes before the console, which is staged on it.
struct SmallDisk {
    testsupport::SmallFileSystem fs{StagedProgram::StageSize() + 4 * 1024 * 1024};
};

class SaveBehindItsErrorBox : protected SmallDisk, public testsupport::ConsoleOnX {
protected:
    SaveBehindItsErrorBox() : ConsoleOnX(fs.Dir()) {}
};

TEST_F(SaveBehindItsErrorBox, TheClockIsSavedAgainOnceTheDiskTakesWritesWithTheBoxStillOpen)
{
    if (!fs.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString ini = QStringLiteral("Kelvane.ini");
    const auto timerKey = [&](const char *key) {
        return platform::TIniFile(console.File(ini))
            .ReadString(QStringLiteral("Timer"), QLatin1String(key), QStringLiteral("<none>"));
    };
    // The saved clock text "mm:ss" in seconds; -1 for any other text.
    const auto savedClock = [&] {
        const QStringList mmss = timerKey("Time").split(u':');
        bool minutes = false, seconds = false;
        const int s = mmss.size() == 2 ? mmss[0].toInt(&minutes) * 60 + mmss[1].toInt(&seconds) : -1;
        return minutes && seconds ? s : -1;
    };

    // The clock counts up from 00:00, started just now, towards the end of a 00:20 period.
    {
        platform::TIniFile state(console.File(ini));
        state.WriteString(QStringLiteral("Setting"), QStringLiteral("PeriodLenEdt"), QStringLiteral("00:20"));
        state.WriteString(QStringLiteral("Timer"), QStringLiteral("Start"), QStringLiteral("1"));
        state.WriteString(QStringLiteral("Timer"), QStringLiteral("tm"), QStringLiteral("30.12.1899"));
        state.WriteString(QStringLiteral("Timer"), QStringLiteral("tm1"),
                          platform::DateTimeToStr(platform::Now()));
    }
    ASSERT_NO_FATAL_FAILURE(Start({.until = Until::Shown}));
    if (IsSkipped())
        return;
    ASSERT_TRUE(console.WaitForFileText(ini, QStringLiteral("Time="), 10000))
        << console.Output().toStdString();

    fs.Fill();
    unsigned long box = 0;
    ASSERT_TRUE((box = x.WaitShown(ErrorTitle, 10000)) != 0)
        << "no error box for the full disk: " << console.Output().toStdString();
    // The last save before the disk filled: the clock runs, well short of the period's end.
    ASSERT_EQ(timerKey("Start"), QStringLiteral("1"));
    const int full = savedClock();
    ASSERT_GE(full, 0);
    ASSERT_LT(full, 16) << "the start took too long to leave time for the test";

    // The disk takes writes again; nobody closes the box.
    ASSERT_TRUE(QFile::remove(fs.Path(QStringLiteral(".filler"))));
    EXPECT_TRUE(WaitFor([&] { return savedClock() > full + 1; }, 20000))
        << "the saves did not take up again while the box was open; the file says Time="
        << timerKey("Time").toStdString();
    EXPECT_TRUE(WaitFor([&] { return timerKey("Start") == QStringLiteral("0"); }, 30000))
        << "the file does not say that the clock stopped at the period's end";
    EXPECT_EQ(timerKey("Time"), QStringLiteral("00:20"));
    EXPECT_EQ(x.ShownWindow(ErrorTitle), box) << "the error box is not the one that came up first";

    // The error came up in one box, still open at the end: the system's close request closes
    // every box that is open, and writes each one's text to the log.
    ASSERT_TRUE(console.Signal(SIGTERM, 20000));
    const QString output = console.Output();
    EXPECT_EQ(output.count(QStringLiteral("close request: Unable to write to")), 1) << output.toStdString();
}

} // namespace
