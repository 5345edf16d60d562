/*
 * Each overridden board service appends its name to a list under a mutex, and Calls() copies that
 * list out, so a test thread can read it while the dispatcher's worker thread adds to it.
 */
#include "support/RecordingMainForm.h"

#include <stdexcept>

namespace testsupport {

RecordingMainForm::RecordingMainForm() : TMainForm(nullptr)
{
    pcTimePauseMs_ = 0;
}

QStringList RecordingMainForm::Calls()
{
    std::lock_guard<std::mutex> g(lock_);
    return calls_;
}

void RecordingMainForm::ReadScore()
{
    Record(QStringLiteral("ReadScore"));
    if (onReadScore)
        onReadScore();
}

void RecordingMainForm::SendShortCommand(char cmd)
{
    Record(QStringLiteral("SendShortCommand ") + QChar::fromLatin1(cmd));
}

void RecordingMainForm::Record(const QString &call)
{
    {
        std::lock_guard<std::mutex> g(lock_);
        calls_ << call;
    }
    // The call is logged before the throw, so Calls() still shows the service that failed. An
    // empty failing never throws, and "SendShortCommand" fails every command byte.
    if (call.startsWith(failing) && !failing.isEmpty())
        throw std::runtime_error("service failed");
}

} // namespace testsupport
