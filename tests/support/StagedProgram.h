#pragma once
// The real console, run from a temporary folder of its own: the staged executable and its
// images/ are copied there, so each test has its own INI files. The program runs on Qt's
// offscreen platform.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class StagedProgram {
public:
    // Staged into a temporary folder, or into `folder` (which must exist) when one is given.
    explicit StagedProgram(const QString &folder = QString());
    ~StagedProgram(); // kills a program still running

    bool Ready() const { return copied_; }
    // The folder and a file in it ("Kelvane.ini", "config.ini").
    QString Dir() const { return folder_; }
    QString File(const QString &name) const { return folder_ + QLatin1Char('/') + name; }
    // Bytes that the staged files take.
    static qint64 StageSize();

    // Sets a variable of the program's environment (before Start), e.g. a display of its own.
    void SetEnv(const QString &name, const QString &value);
    // Runs the program on an X display (":N") instead of the offscreen platform.
    void SetDisplay(const QString &display);
    // Points the link settings (Param1 of Kelvane.ini) at a board listening on 127.0.0.1:port.
    void LinkToBoardAt(quint16 port);
    // Starts the program; true once it runs.
    bool Start();
    // The state the program saves every second (Kelvane.ini) says that the game clock runs.
    bool ClockStarted() const;
    // Waits until the file exists and holds `text` (polling; false after timeoutMs).
    bool WaitForFileText(const QString &name, const QString &text, int timeoutMs);
    // Sends the signal (SIGTERM, SIGKILL) and waits for the end; true when it ended in time.
    bool Signal(int signal, int timeoutMs = 10000);
    qint64 Pid() const { return process_.processId(); }
    bool Running() const { return process_.state() != QProcess::NotRunning; }
    int ExitCode() const { return process_.exitCode(); }
    QProcess::ExitStatus ExitStatus() const { return process_.exitStatus(); }
    QString Output();

private:
    QTemporaryDir dir_;
    QString folder_;
    bool copied_ = false;
    QProcess process_;
    QByteArray output_;
};

} // namespace testsupport
