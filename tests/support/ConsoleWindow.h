#pragma once
// The console's main window and its dialogs, built in a temporary executable folder with the
// local clock driven by the test. The window's timers are stopped: the test calls the tick and
// the one-second save itself. The worker is stopped when the window goes.
#include "console/MainFrm.h"
#include "support/DrivenClock.h"
#include "support/ErrorDisplayRecorder.h"
#include "support/TempExeDir.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <memory>

namespace testsupport {

class ConsoleWindow {
public:
    ConsoleWindow();
    ~ConsoleWindow();
    ConsoleWindow(const ConsoleWindow &) = delete;
    ConsoleWindow &operator=(const ConsoleWindow &) = delete;

    TMainForm &Form() { return *form_; }
    // A new window in the same folder (the console started again), the old one closed without
    // its close sequence.
    void Restart();
    // The close sequence as closing the window runs it.
    void Close();

    // Runs the main window's 100 ms tick after `ms` of local time.
    void Tick(double ms = 100);
    // Answers the next modal dialog: `answer` runs once the dialog is shown (e.g. fills its
    // fields and clicks a button).
    static void AnswerModal(std::function<void()> answer);

    // Files of the executable's folder (the temporary one unless the test points it elsewhere).
    // The keys of a section of a file, in file order, as "key=value".
    QStringList SectionLines(const QString &file, const QString &section) const;
    void WriteFile(const QString &name, const QByteArray &content) const;
    QByteArray ReadFileBytes(const QString &name) const;

    TempExeDir dir;
    DrivenClock clock;
    ErrorDisplayRecorder errors;

private:
    void Create();
    void Destroy();
    std::unique_ptr<TMainForm> form_;
    bool closed_ = false;
};

} // namespace testsupport
