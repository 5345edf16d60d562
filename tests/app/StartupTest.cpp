// The staged program, started in a folder of its own: it comes up, and SIGTERM closes its main
// window the normal way, so the close sequence saves the window's section.
#include "platform/IniFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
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
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("Kelvane"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELVANE_STAGE_DIR "/Kelvane"), exe));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.start(exe, {});
    ASSERT_TRUE(p.waitForStarted(5000));

    QElapsedTimer t;
    t.start();
    while (!Catches(p.processId(), SIGTERM) && t.elapsed() < 10000)
        QThread::msleep(10);
    ASSERT_TRUE(Catches(p.processId(), SIGTERM));
    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(15000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);

    platform::TIniFile ini(dir.filePath(QStringLiteral("Kelvane.ini")));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Windwos")).join(' '),
              QStringLiteral("Width Height Left Top SkinName"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Windwos"), QStringLiteral("SkinName"), QString()),
              QStringLiteral("Black"));
}

} // namespace
