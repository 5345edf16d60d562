// The staged program, started in a folder of its own: it comes up, and SIGTERM closes its main
// window the normal way, so the close sequence saves the window's section.
#include "platform/IniFile.h"
#include "support/StagedProgram.h"
#include "support/WaitFor.h"

#include <QFile>
#include <csignal>
#include <gtest/gtest.h>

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

TEST(Startup, SigtermClosesTheWindowAndSavesItsSection)
{
    testsupport::StagedProgram p;
    ASSERT_TRUE(p.Ready());
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(WaitFor([&] { return Catches(p.Pid(), SIGTERM); }, 10000));
    ASSERT_TRUE(p.Signal(SIGTERM, 15000));
    EXPECT_EQ(p.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.ExitCode(), 0);

    platform::TIniFile ini(p.File(QStringLiteral("Kelvane.ini")));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Windwos")).join(' '),
              QStringLiteral("Width Height Left Top SkinName"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Windwos"), QStringLiteral("SkinName"), QString()),
              QStringLiteral("Black"));
}

} // namespace
