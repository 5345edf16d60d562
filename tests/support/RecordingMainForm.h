#pragma once
// The main window with its board services replaced by recorders, so that the dispatcher's
// choices can be seen without a board.
#include "console/MainFrm.h"

#include <QStringList>
#include <functional>
#include <mutex>

namespace testsupport {

class RecordingMainForm : public TMainForm {
public:
    RecordingMainForm();

    // Services called so far, in order ("SendShortCommand S" with its command byte).
    QStringList Calls();
    // A service that should fail: it records its call and then throws.
    QString failing;
    // Runs inside ReadScore (worker thread), e.g. to post the answer's writes.
    std::function<void()> onReadScore;

    void SendBoardSetup() override { Record(QStringLiteral("SendBoardSetup")); }
    void SendStrings() override { Record(QStringLiteral("SendStrings")); }
    void SendBlank() override { Record(QStringLiteral("SendBlank")); }
    void ReadScore() override;
    void SendShortCommand(char cmd) override;
    void SendGameTime() override { Record(QStringLiteral("SendGameTime")); }
    void SendRegisterImage() override { Record(QStringLiteral("SendRegisterImage")); }
    void SendSiren() override { Record(QStringLiteral("SendSiren")); }
    void SendPcTime() override { Record(QStringLiteral("SendPcTime")); }
    void SendClockRegisters() override { Record(QStringLiteral("SendClockRegisters")); }

private:
    void Record(const QString &call);
    std::mutex lock_;
    QStringList calls_;
};

} // namespace testsupport
