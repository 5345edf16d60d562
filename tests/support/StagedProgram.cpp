/*
 * Stages the console into a folder of its own and runs it as a child process. The constructor
 * copies the staged executable and its images/ tree, then sets up the QProcess. SetEnv, SetDisplay
 * and LinkToBoardAt adjust the environment and Kelvane.ini before Start launches the program.
 * After that, the other methods read its saved INI state, poll its files, signal it and collect
 * its merged output, and the destructor kills it if it is still running.
 */
#include "support/StagedProgram.h"
#include "platform/IniFile.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <csignal>

namespace testsupport {

namespace {

// Copies files and subfolders depth-first into `to`, creating `to` first. It stops at the first
// copy that fails. QFile::copy does not overwrite, so an existing target file also counts as a
// failure.
bool CopyTree(const QString &from, const QString &to)
{
    QDir src(from);
    if (!src.exists() || !QDir().mkpath(to))
        return false;
    for (const QFileInfo &fi : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + fi.fileName();
        if (fi.isDir() ? !CopyTree(fi.filePath(), target) : !QFile::copy(fi.filePath(), target))
            return false;
    }
    return true;
}

} // namespace

qint64 StagedProgram::StageSize()
{
    qint64 bytes = 0;
    QDirIterator it(QStringLiteral(KELVANE_STAGE_DIR), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes;
}

// dir_ is declared before folder_, so it is already built here and dir_.path() is valid.
StagedProgram::StagedProgram(const QString &folder) : folder_(folder.isEmpty() ? dir_.path() : folder)
{
    const QString stage = QStringLiteral(KELVANE_STAGE_DIR);
    // When a folder is given, the temporary dir's validity does not matter. The && chain stops at
    // the first failed copy and leaves copied_ false.
    copied_ = (!folder.isEmpty() || dir_.isValid()) &&
              QFile::copy(stage + QStringLiteral("/Kelvane"), File(QStringLiteral("Kelvane"))) &&
              CopyTree(stage + QStringLiteral("/images"), File(QStringLiteral("images")));
    // Merged channels put stderr into the same stream that Output() reads.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setWorkingDirectory(folder_);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process_.setProcessEnvironment(env);
}

StagedProgram::~StagedProgram()
{
    if (Running()) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

void StagedProgram::SetEnv(const QString &name, const QString &value)
{
    // Reads the current environment back, so each call adds to the earlier ones and to the
    // offscreen default.
    QProcessEnvironment env = process_.processEnvironment();
    env.insert(name, value);
    process_.setProcessEnvironment(env);
}

void StagedProgram::SetDisplay(const QString &display)
{
    SetEnv(QStringLiteral("DISPLAY"), display);
    SetEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
}

void StagedProgram::LinkToBoardAt(quint16 port)
{
    platform::TIniFile ini(File(QStringLiteral("Kelvane.ini")));
    ini.WriteString(QStringLiteral("Param1"), QStringLiteral("isUseComPort"), QStringLiteral("0"));
    ini.WriteString(QStringLiteral("Param1"), QStringLiteral("TCPIP"), QStringLiteral("127.0.0.1"));
    ini.WriteString(QStringLiteral("Param1"), QStringLiteral("TCPPort"), QString::number(port));
}

bool StagedProgram::Start()
{
    process_.start(File(QStringLiteral("Kelvane")), {});
    return process_.waitForStarted(10000);
}

bool StagedProgram::WaitForFileText(const QString &name, const QString &text, int timeoutMs)
{
    return WaitFor(
        [&] {
            QFile f(File(name));
            return f.open(QIODevice::ReadOnly) && QString::fromLatin1(f.readAll()).contains(text);
        },
        timeoutMs);
}

bool StagedProgram::Signal(int signal, int timeoutMs)
{
    if (!Running())
        return true;
    ::kill(pid_t(process_.processId()), signal);
    return process_.waitForFinished(timeoutMs);
}

bool StagedProgram::ClockStarted() const
{
    return platform::TIniFile(File(QStringLiteral("Kelvane.ini")))
               .ReadString(QStringLiteral("Timer"), QStringLiteral("Start"), QString()) == QLatin1String("1");
}

QString StagedProgram::Output()
{
    // readAll drains the process buffer, so output is kept in output_ and each call returns
    // everything seen so far.
    output_ += process_.readAll();
    return QString::fromLocal8Bit(output_);
}

} // namespace testsupport
