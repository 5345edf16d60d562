#pragma once
// A temporary folder that stands in for the executable's folder while it lives, so that the
// INI files a test reads and writes are its own.
#include "platform/Paths.h"

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class TempExeDir {
public:
    TempExeDir() { platform::SetExeDirOverride(dir_.path()); }
    ~TempExeDir() { platform::SetExeDirOverride(QString()); }
    TempExeDir(const TempExeDir &) = delete;
    TempExeDir &operator=(const TempExeDir &) = delete;

    QString Dir() const { return dir_.path(); }
    QString Path(const QString &name) const { return dir_.filePath(name); }
    QString IniPath() const { return platform::ExeIniPath(); }

private:
    QTemporaryDir dir_;
};

} // namespace testsupport
