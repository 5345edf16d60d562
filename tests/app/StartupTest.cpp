// The staged program, started in a folder of its own: it comes up, and SIGTERM or SIGINT closes
// its main window the normal way, so the close sequence saves the values and the window's
// section.
#include "platform/IniFile.h"
#include "support/StagedProgram.h"
#include "support/WaitFor.h"

#include <QFile>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace {

// True once the process has its handler for the signal in place (/proc/<pid>/status SigCgt).
bool Catches(qint64 pid, int sig)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (sig - 1)) & 1;
    return false;
}

// Asked by the system to end with `sig`, the program closes its main window the normal way: the
// close sequence saves the control values and, last, the window's section, and the program ends
// with status 0.
void ExpectACloseRequest(int sig)
{
    testsupport::StagedProgram p;
    ASSERT_TRUE(p.Ready());
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(WaitFor([&] { return Catches(p.Pid(), SIGTERM); }, 10000));
    ASSERT_TRUE(p.Signal(sig, 15000)) << p.Output().toStdString();
    EXPECT_EQ(p.ExitStatus(), QProcess::NormalExit) << p.Output().toStdString();
    EXPECT_EQ(p.ExitCode(), 0);

    EXPECT_EQ(platform::TIniFile(p.File(QStringLiteral("config.ini")))
                  .ReadString(QStringLiteral("ScoreLEdt"), QStringLiteral("Text"), QStringLiteral("<none>")),
              QStringLiteral("0"));
    platform::TIniFile ini(p.File(QStringLiteral("Kelvane.ini")));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Windwos")).join(' '),
              QStringLiteral("Width Height Left Top SkinName"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Windwos"), QStringLiteral("SkinName"), QString()),
              QStringLiteral("Black"));
}

TEST(Startup, SigtermClosesTheWindowAndSavesItsSection)
{
    ExpectACloseRequest(SIGTERM);
}

// SIGINT (Ctrl+C in the terminal the console was started from) asks for the same close. The
// handlers of both go in together; the wait above is for SIGTERM's, so a program without one
// for SIGINT is still asked, and fails the checks of the close.
TEST(Startup, SigintClosesTheWindowAndSavesItsSectionAsSigtermDoes)
{
    ExpectACloseRequest(SIGINT);
}

// True once the console (not the test's own process still on its way to exec) has Qt's platform
// plugin loaded, that is once its application object is being built.
bool QtStartingUp(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "Kelvane")
        return false;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libqoffscreen");
}

// The handler is in place before any library starts up, and a close request from that instant
// on, before the windows exist, is kept until start-up has ended and then carried out: the
// program ends normally. (Before that instant the dynamic loader is still loading the libraries,
// and no code of the program runs yet.)
TEST(Startup, SigtermFromTheFirstInstantEndsTheProgramNormally)
{
    for (int delayMs : {0, 3, 20}) {
        SCOPED_TRACE(delayMs);
        testsupport::StagedProgram p;
        ASSERT_TRUE(p.Ready());
        ASSERT_TRUE(p.Start());
        // Qt starting up with no handler yet is seen when a sample falls between the two.
        bool qtWithoutHandler = false;
        ASSERT_TRUE(WaitFor(
            [&] {
                const bool qt = QtStartingUp(p.Pid());
                const bool handler = Catches(p.Pid(), SIGTERM);
                qtWithoutHandler = qtWithoutHandler || (qt && !handler);
                return handler;
            },
            10000, 0));
        EXPECT_FALSE(qtWithoutHandler);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ASSERT_TRUE(p.Signal(SIGTERM, 15000));
        EXPECT_EQ(p.ExitStatus(), QProcess::NormalExit) << p.Output().toStdString();
        EXPECT_EQ(p.ExitCode(), 0);
    }
}

} // namespace
