/*
 * Gives the executable's path, taken from /proc/self/exe or from a folder set by tests, and the
 * folder and INI path built from it. The override is a function-local static guarded by a mutex.
 */
#include "platform/Paths.h"

#include <QFileInfo>
#include <mutex>

namespace platform {

namespace {

std::mutex &OverrideMutex()
{
    static std::mutex m;
    return m;
}

QString &Override()
{
    static QString dir;
    return dir;
}

} // namespace

QString ExePath()
{
    {
        std::lock_guard<std::mutex> lock(OverrideMutex());
        // With the folder pointed elsewhere, the program is taken to live there under its own name.
        if (!Override().isEmpty())
            return Override() + QStringLiteral("Kelvane");
    }
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString ExeDir()
{
    const QString path = ExePath();
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString ExeIniPath()
{
    const QString path = ExePath();
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder name, so "/opt/a.b/run" gives
    // "/opt/a.b/run.ini".
    return (dot > slash ? path.left(dot) : path) + QStringLiteral(".ini");
}

void SetExeDirOverride(const QString &dir)
{
    std::lock_guard<std::mutex> lock(OverrideMutex());
    // The trailing '/' lets ExePath append the name directly.
    Override() = dir.isEmpty() || dir.endsWith(u'/') ? dir : dir + u'/';
}

} // namespace platform
