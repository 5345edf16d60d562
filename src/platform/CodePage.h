#pragma once
// The Russian-locale code pages: ANSI = CP1251, OEM = CP866. A character without a form
// in the target page becomes '?'.
#include <QByteArray>
#include <QString>

namespace platform {

QByteArray ToAnsi(const QString &s);       // Unicode -> CP1251
QString FromAnsi(const QByteArray &bytes); // CP1251 -> Unicode
QByteArray ToOem(const QString &s);        // Unicode -> CP866 (CharToOemW)
QByteArray AnsiToOem(const QByteArray &a); // CP1251 -> CP866 (CharToOemA)

} // namespace platform
