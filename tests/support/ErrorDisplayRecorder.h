#pragma once
// Records what the application's error display would show, instead of a message box.
#include "platform/TApplication.h"

#include <QStringList>

namespace testsupport {

class ErrorDisplayRecorder {
public:
    ErrorDisplayRecorder()
    {
        platform::SetExceptionDisplay([this](const QString &m) { shown << m; });
    }
    ~ErrorDisplayRecorder() { platform::SetExceptionDisplay({}); }
    ErrorDisplayRecorder(const ErrorDisplayRecorder &) = delete;
    ErrorDisplayRecorder &operator=(const ErrorDisplayRecorder &) = delete;

    QStringList shown;
};

} // namespace testsupport
