// The real console, started from a temporary folder on the offscreen platform: a running clock
// kept across a close by SIGTERM and across a SIGKILL, the settings and control values brought
// back, a folder that cannot be written, a disk that is full and one whose reads fail part-way.
#include "platform/DateTime.h"
#include "platform/IniFile.h"
#include "support/RefusedWrites.h"
#include "support/ShortReads.h"
#include "support/StagedProgram.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>

using platform::TDateTime;
using testsupport::StagedProgram;

namespace {

constexpr double kSecondsPerDay = 86400.0;

// The current local time to the whole second, as the INI files hold it.
TDateTime WholeSecondNow()
{
    TDateTime t = 0;
    platform::TryStrToDateTime(platform::DateTimeToStr(platform::Now()), t);
    return t;
}

void WriteIni(StagedProgram &p, const QString &name, const QString &section, const QString &key,
              const QString &value)
{
    platform::TIniFile(p.File(name)).WriteString(section, key, value);
}

QString ReadIni(StagedProgram &p, const QString &name, const QString &section, const QString &key)
{
    return platform::TIniFile(p.File(name)).ReadString(section, key, QStringLiteral("<none>"));
}

// The clock's value at `at` from the saved state, in seconds.
double SavedClockAt(StagedProgram &p, TDateTime at)
{
    platform::TIniFile ini(p.File(QStringLiteral("Kelvane.ini")));
    const TDateTime base = ini.ReadDateTime(QStringLiteral("Timer"), QStringLiteral("tm"), -1);
    const TDateTime startedAt = ini.ReadDateTime(QStringLiteral("Timer"), QStringLiteral("tm1"), -1);
    return (base + (at - startedAt)) * kSecondsPerDay;
}

void Pause(int ms)
{
    QThread::msleep(ulong(ms));
}

class Restart : public ::testing::Test {
protected:
    StagedProgram p;
    TDateTime t0 = 0;

    void SetUp() override
    {
        ASSERT_TRUE(p.Ready());
        // A clock running from 05:00 since t0, and values of the match in "config.ini".
        t0 = WholeSecondNow();
        const QString ini = QStringLiteral("Kelvane.ini"), config = QStringLiteral("config.ini");
        WriteIni(p, ini, QStringLiteral("Timer"), QStringLiteral("Start"), QStringLiteral("1"));
        WriteIni(p, ini, QStringLiteral("Timer"), QStringLiteral("tm"), QStringLiteral("30.12.1899 0:05:00"));
        WriteIni(p, ini, QStringLiteral("Timer"), QStringLiteral("tm1"), platform::DateTimeToStr(t0));
        WriteIni(p, config, QStringLiteral("ScoreLEdt"), QStringLiteral("Text"), QStringLiteral("17"));
        WriteIni(p, config, QStringLiteral("PP4"), QStringLiteral("Text"), QStringLiteral("3"));
        WriteIni(p, config, QStringLiteral("FLCH1"), QStringLiteral("Checked"), QStringLiteral("1"));
        WriteIni(p, config, QStringLiteral("GPCheckBox2"), QStringLiteral("Checked"), QStringLiteral("0"));
        WriteIni(p, config, QStringLiteral("Setting"), QStringLiteral("AutoSend"), QStringLiteral("1"));
    }
    // The clock as it should be at `at`: running from 05:00 since t0.
    double TrueClockAt(TDateTime at) const { return 300.0 + (at - t0) * kSecondsPerDay; }

    void RunUntilSaved()
    {
        ASSERT_TRUE(p.Start());
        ASSERT_TRUE(p.WaitForFileText(QStringLiteral("Kelvane.ini"), QStringLiteral("Time="), 10000))
            << p.Output().toStdString();
    }
    // Closes by SIGTERM; the close writes the clock's whole state.
    void CloseAndCheckClock(double tolerance)
    {
        ASSERT_TRUE(p.Signal(SIGTERM)) << p.Output().toStdString();
        EXPECT_EQ(p.ExitStatus(), QProcess::NormalExit);
        const TDateTime now = platform::Now();
        EXPECT_EQ(ReadIni(p, QStringLiteral("Kelvane.ini"), QStringLiteral("Timer"), QStringLiteral("Start")),
                  QStringLiteral("1"));
        EXPECT_NEAR(SavedClockAt(p, now), TrueClockAt(now), tolerance);
        const double shown =
            ReadIni(p, QStringLiteral("Kelvane.ini"), QStringLiteral("Timer"), QStringLiteral("Time"))
                    .split(QLatin1Char(':'))
                    .value(0)
                    .toInt() *
                60.0 +
            ReadIni(p, QStringLiteral("Kelvane.ini"), QStringLiteral("Timer"), QStringLiteral("Time"))
                .split(QLatin1Char(':'))
                .value(1)
                .toInt();
        EXPECT_NEAR(shown, TrueClockAt(now), tolerance + 1.0);
    }
    void CheckControlValues()
    {
        const QString config = QStringLiteral("config.ini");
        EXPECT_EQ(ReadIni(p, config, QStringLiteral("ScoreLEdt"), QStringLiteral("Text")),
                  QStringLiteral("17"));
        EXPECT_EQ(ReadIni(p, config, QStringLiteral("PP4"), QStringLiteral("Text")), QStringLiteral("3"));
        EXPECT_EQ(ReadIni(p, config, QStringLiteral("FLCH1"), QStringLiteral("Checked")),
                  QStringLiteral("1"));
        EXPECT_EQ(ReadIni(p, config, QStringLiteral("GPCheckBox2"), QStringLiteral("Checked")),
                  QStringLiteral("0"));
        EXPECT_EQ(ReadIni(p, config, QStringLiteral("Setting"), QStringLiteral("AutoSend")),
                  QStringLiteral("1"));
        // Controls without a saved value were written as the close found them.
        EXPECT_EQ(ReadIni(p, config, QStringLiteral("PP1"), QStringLiteral("Text")), QStringLiteral("0"));
        EXPECT_EQ(ReadIni(p, config, QStringLiteral("SRCH8"), QStringLiteral("Checked")),
                  QStringLiteral("0"));
    }
};

} // namespace

// Each close-and-start may be off by up to half a second (the saved pair is whole seconds), and
// the test's own readings of the time add to that; the four seconds the console is closed are
// far outside it.
TEST_F(Restart, ClosedBySigtermTheClockRunsOn)
{
    RunUntilSaved();
    Pause(300);
    CloseAndCheckClock(1.1);
    CheckControlValues();

    Pause(4000);
    RunUntilSaved();
    Pause(1000);
    CloseAndCheckClock(2.2);
    CheckControlValues();
}

TEST_F(Restart, KilledTheClockLosesAtMostASecond)
{
    RunUntilSaved();
    Pause(1300);
    ASSERT_TRUE(p.Signal(SIGKILL));
    const TDateTime killed = platform::Now();
    EXPECT_NEAR(SavedClockAt(p, killed), TrueClockAt(killed), 1.0);

    Pause(4000);
    RunUntilSaved();
    Pause(1000);
    CloseAndCheckClock(2.2);
    CheckControlValues();
}

namespace {

// A running value as the saved state keeps it: its value as of its stamp, both read from the file
// as the program reads them at its start.
struct SavedRun {
    TDateTime value = -1, stamp = -1;
    // The value it gives at `at`, in seconds.
    double At(TDateTime at, bool countDown) const
    {
        return (value + (countDown ? -1 : 1) * (at - stamp)) * kSecondsPerDay;
    }
};

SavedRun ReadRun(StagedProgram &p, const char *valueKey, const char *stampKey)
{
    platform::TIniFile ini(p.File(QStringLiteral("Kelvane.ini")));
    return SavedRun{ini.ReadDateTime(QStringLiteral("Timer"), QLatin1String(valueKey), -1),
                    ini.ReadDateTime(QStringLiteral("Timer"), QLatin1String(stampKey), -1)};
}

} // namespace

// The console is killed again and again at moments spread over the second, while its clock runs
// (down from 20:00, or up from 05:00) and a suspension counts down; once more it is closed the
// normal way. What each run leaves in the file is what the next one resumes with: it is compared
// with what that run started from, both taken from the file, so the check needs no reading of
// the time that a loaded machine could make late. Both run at one second a second, so they
// differ by one amount at every moment: the loss of that run, at most half a second.
class RestartChain : public ::testing::TestWithParam<bool> {};

TEST_P(RestartChain, EachRestartResumesWithinHalfASecond)
{
    const bool countDown = GetParam();
    StagedProgram p;
    ASSERT_TRUE(p.Ready());
    const QString ini = QStringLiteral("Kelvane.ini"), timer = QStringLiteral("Timer");
    const QString t0 = platform::DateTimeToStr(WholeSecondNow());
    WriteIni(p, ini, QStringLiteral("Setting"), QStringLiteral("TimeBackEdt"),
             countDown ? QStringLiteral("1") : QStringLiteral("0"));
    WriteIni(p, ini, timer, QStringLiteral("Start"), QStringLiteral("1"));
    WriteIni(p, ini, timer, QStringLiteral("tm"),
             countDown ? QStringLiteral("30.12.1899 0:20:00") : QStringLiteral("30.12.1899 0:05:00"));
    WriteIni(p, ini, timer, QStringLiteral("tm1"), t0);
    WriteIni(p, ini, timer, QStringLiteral("playerl0"), QStringLiteral("7"));
    WriteIni(p, ini, timer, QStringLiteral("tmul0"), QStringLiteral("30.12.1899 0:05:00"));
    WriteIni(p, ini, timer, QStringLiteral("tmu1l0"), t0);

    // How long after its first save each run is ended: spread over a second and more.
    const int delays[] = {0, 160, 330, 490, 650, 820, 980, 1370};
    for (size_t run = 0; run <= std::size(delays); ++run) {
        const bool killed = run < std::size(delays);
        const SavedRun clock = ReadRun(p, "tm", "tm1");
        const SavedRun suspension = ReadRun(p, "tmul0", "tmu1l0");
        ASSERT_TRUE(p.Start());
        // Its first save after the start: the clock's stamp moves on.
        ASSERT_TRUE(WaitFor([&] { return ReadRun(p, "tm", "tm1").stamp != clock.stamp; }, 15000))
            << "run " << run << ": " << p.Output().toStdString();
        if (killed) {
            Pause(delays[run]);
            ASSERT_TRUE(p.Signal(SIGKILL));
        } else {
            ASSERT_TRUE(p.Signal(SIGTERM)) << p.Output().toStdString();
        }
        const SavedRun clockAfter = ReadRun(p, "tm", "tm1");
        const SavedRun suspensionAfter = ReadRun(p, "tmul0", "tmu1l0");
        const TDateTime at = clockAfter.stamp;
        EXPECT_NEAR(clockAfter.At(at, countDown), clock.At(at, countDown), 0.5 + 1e-3)
            << "run " << run << (killed ? " killed" : " closed");
        EXPECT_NEAR(suspensionAfter.At(at, true), suspension.At(at, true), 0.5 + 1e-3)
            << "run " << run << (killed ? " killed" : " closed");
        ASSERT_EQ(ReadIni(p, ini, timer, QStringLiteral("Start")), QStringLiteral("1"));
        ASSERT_EQ(ReadIni(p, ini, timer, QStringLiteral("playerl0")), QStringLiteral("7"));
    }
}

INSTANTIATE_TEST_SUITE_P(EachWay, RestartChain, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "CountingDown" : "CountingUp";
                         });

TEST(RestartSettings, SavedSettingsGovernTheClock)
{
    struct Case {
        const char *what;
        const char *countDown;
        const char *start;
        const char *end;
    } cases[] = {
        {"counting up to a period of 00:02", "0", "30.12.1899", "Time=00:02"},
        {"counting down from 00:02", "1", "30.12.1899 0:00:02", "Time=00:00"},
    };
    for (const Case &c : cases) {
        StagedProgram p;
        ASSERT_TRUE(p.Ready());
        const QString ini = QStringLiteral("Kelvane.ini");
        WriteIni(p, ini, QStringLiteral("Setting"), QStringLiteral("PeriodLenEdt"), QStringLiteral("00:02"));
        WriteIni(p, ini, QStringLiteral("Setting"), QStringLiteral("TimeBackEdt"),
                 QString::fromLatin1(c.countDown));
        WriteIni(p, ini, QStringLiteral("Timer"), QStringLiteral("Start"), QStringLiteral("1"));
        WriteIni(p, ini, QStringLiteral("Timer"), QStringLiteral("tm"), QString::fromLatin1(c.start));
        WriteIni(p, ini, QStringLiteral("Timer"), QStringLiteral("tm1"),
                 platform::DateTimeToStr(WholeSecondNow()));
        ASSERT_TRUE(p.Start());
        EXPECT_TRUE(p.WaitForFileText(ini, QString::fromLatin1(c.end), 8000)) << c.what;
        EXPECT_TRUE(p.WaitForFileText(ini, QStringLiteral("Start=0"), 3000)) << c.what;
        ASSERT_TRUE(p.Signal(SIGTERM)) << c.what;
        // The close leaves the settings as they were.
        EXPECT_EQ(ReadIni(p, ini, QStringLiteral("Setting"), QStringLiteral("PeriodLenEdt")),
                  QStringLiteral("00:02"));
        EXPECT_EQ(ReadIni(p, ini, QStringLiteral("Setting"), QStringLiteral("TimeBackEdt")),
                  QString::fromLatin1(c.countDown));
    }
}

TEST(RestartUnwritable, ErrorShownAndTheConsoleStillCloses)
{
    StagedProgram p;
    ASSERT_TRUE(p.Ready());
    // Even root cannot write a file where a folder stands.
    ASSERT_TRUE(QDir().mkpath(p.File(QStringLiteral("Kelvane.ini"))));
    ASSERT_TRUE(p.Start());
    Pause(1500);
    ASSERT_TRUE(p.Running()) << p.Output().toStdString();

    // The close goes on past the failing file: the control values are saved. The system asked
    // the program to end, so the error boxes of the close are closed as they come up and the
    // program ends.
    ASSERT_TRUE(p.Signal(SIGTERM, 15000));
    EXPECT_TRUE(p.WaitForFileText(QStringLiteral("config.ini"), QStringLiteral("[ScoreLEdt]"), 1000));
    EXPECT_EQ(p.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.ExitCode(), 0);
}

TEST(RestartFullDisk, TheFilesStayAsTheyWereAndTheConsoleStillCloses)
{
    // The program and its files on a file system of their own, with a few megabytes to spare.
    testsupport::SmallFileSystem fs(StagedProgram::StageSize() + 4 * 1024 * 1024);
    if (!fs.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    StagedProgram p(fs.Dir());
    ASSERT_TRUE(p.Ready());
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(KELVANE_SOURCE_DIR "/resources/config.ini"), p.File("config.ini")));
    WriteIni(p, QStringLiteral("Kelvane.ini"), QStringLiteral("Setting"), QStringLiteral("PeriodLenEdt"),
             QStringLiteral("15:00"));
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.WaitForFileText(QStringLiteral("Kelvane.ini"), QStringLiteral("[Timer]"), 8000));

    fs.Fill();
    Pause(1500); // a save that was under way has ended; the next ones fail
    const auto bytes = [&](const char *name) {
        QFile f(p.File(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray kelvane = bytes("Kelvane.ini");
    const QByteArray config = bytes("config.ini");
    ASSERT_TRUE(kelvane.contains("[Timer]"));
    ASSERT_TRUE(config.contains("[ScoreLEdt]"));

    // The failures wait for the operator in their error boxes; the system's close request
    // closes them, and those of the close sequence, and the console ends.
    EXPECT_TRUE(p.Running());
    EXPECT_TRUE(p.Signal(SIGTERM, 15000));
    EXPECT_TRUE(bytes("Kelvane.ini") == kelvane);
    EXPECT_TRUE(bytes("config.ini") == config);
    EXPECT_EQ(
        ReadIni(p, QStringLiteral("Kelvane.ini"), QStringLiteral("Setting"), QStringLiteral("PeriodLenEdt")),
        QStringLiteral("15:00"));
}

// A disk whose reads of one file fail part-way or end short of its size (the file's first 16
// bytes, then EIO or the end of the file, by the read() of a library in LD_PRELOAD): neither the
// one-second saves nor the close write what was read back over the file, and the console still
// closes.
TEST(RestartShortRead, AFileWhoseReadFailsPartWayIsNotWrittenOver)
{
    for (const testsupport::ShortReadWay way : testsupport::kShortReadWays) {
        SCOPED_TRACE(testsupport::Name(way));
        for (const QString &name : {QStringLiteral("Kelvane.ini"), QStringLiteral("config.ini")}) {
            StagedProgram p;
            ASSERT_TRUE(p.Ready());
            ASSERT_TRUE(QFile::copy(QStringLiteral(KELVANE_SOURCE_DIR "/resources/config.ini"),
                                    p.File("config.ini")));
            WriteIni(p, QStringLiteral("Kelvane.ini"), QStringLiteral("Setting"),
                     QStringLiteral("PeriodLenEdt"), QStringLiteral("15:00"));
            WriteIni(p, QStringLiteral("Kelvane.ini"), QStringLiteral("Param1"), QStringLiteral("t1"),
                     QStringLiteral("250"));
            const auto bytes = [&] {
                QFile f(p.File(name));
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            };
            const QByteArray before = bytes();
            p.SetEnv(QStringLiteral("LD_PRELOAD"), testsupport::ShortReads::Library());
            p.SetEnv(testsupport::ShortReads::Variable(), p.File(name));
            if (way == testsupport::ShortReadWay::EndsEarly)
                p.SetEnv(testsupport::ShortReads::EndsEarlyVariable(), QStringLiteral("1"));
            // A sanitizer build's runtime would otherwise insist on being the first library.
            p.SetEnv(QStringLiteral("ASAN_OPTIONS"), QString::fromLocal8Bit(qgetenv("ASAN_OPTIONS")) +
                                                         QStringLiteral(":verify_asan_link_order=0"));
            ASSERT_TRUE(p.Start());
            Pause(2500); // two one-second saves
            ASSERT_TRUE(p.Running()) << name.toStdString() << ": " << p.Output().toStdString();
            EXPECT_TRUE(p.Signal(SIGTERM, 15000)) << name.toStdString();
            EXPECT_EQ(p.ExitStatus(), QProcess::NormalExit) << name.toStdString();
            EXPECT_EQ(p.ExitCode(), 0) << name.toStdString();
            EXPECT_TRUE(bytes() == before) << name.toStdString() << " now holds:\n"
                                           << bytes().left(200).toStdString();
        }
    }
}
