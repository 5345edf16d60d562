/*
 * Scans a tty class folder and returns the names of entries that have a device entry, in name
 * order. ttyS entries are also dropped when their type file cannot be opened or reads 0.
 */
#include "platform/SerialPortList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

QStringList SerialPortNames(const QString &sysClassTty)
{
    QStringList names;
    const QDir dir(sysClassTty);
    // The QDir::Name sort gives the result its order; no sort follows.
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString &name : entries) {
        const QString base = dir.filePath(name);
        // Without a device entry no driver stands behind the tty, so it is not listed.
        if (!QFileInfo::exists(base + QStringLiteral("/device")))
            continue;
        if (name.startsWith(QStringLiteral("ttyS"))) {
            // The 8250 driver registers every possible port; an empty one has type 0.
            QFile type(base + QStringLiteral("/type"));
            if (!type.open(QIODevice::ReadOnly) || type.readAll().trimmed() == "0")
                continue;
        }
        names << name;
    }
    return names;
}

} // namespace platform
