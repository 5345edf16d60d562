#pragma once
// A temporary folder that stands in for the executable's folder, with the link settings of
// section Param1 of its Kelvane.ini. Restores the real folder when it goes.
#include "support/TempExeDir.h"

#include <QString>
#include <initializer_list>
#include <utility>

class LinkIni {
public:
    QString Dir() const { return dir_.Dir(); }
    QString FilePath(const QString &name) const { return dir_.Path(name); }
    QString IniPath() const { return dir_.IniPath(); }
    // Writes keys of section Param1.
    void Set(std::initializer_list<std::pair<const char *, QString>> keys);
    // Param1 for a serial link to the given port path.
    void Serial(const QString &port, bool radio = false);
    // Param1 for a TCP link to 127.0.0.1:port.
    void Tcp(int port);

private:
    testsupport::TempExeDir dir_;
};
