#pragma once
// The executable's folder (from /proc/self/exe) and the files that live beside it.
#include <QString>

namespace platform {

// The executable's full path.
QString ExePath();
// The executable's folder, with a trailing '/'.
QString ExeDir();
// The executable's path with its extension replaced by ".ini" ("Kelvane.ini" beside it).
QString ExeIniPath();
// Tests may point the executable's folder elsewhere (the executable is then taken to be
// "Kelvane" in that folder, so its INI file is "Kelvane.ini" there); an empty text restores
// the real one.
void SetExeDirOverride(const QString &dir);

} // namespace platform
