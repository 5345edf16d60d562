#pragma once
// Lets test failures show Qt texts and byte arrays readably. Every test source sees these
// declarations without including this file: tests/CMakeLists.txt includes it ahead of each one,
// so that the whole of a test program prints each type one way.
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '"' << l.join(QStringLiteral("\", \"")).toStdString() << '"';
}

inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << b.toHex(' ').toStdString();
}

inline std::ostream &operator<<(std::ostream &os, const QRect &r)
{
    return os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

inline std::ostream &operator<<(std::ostream &os, const QPoint &p)
{
    return os << p.x() << ',' << p.y();
}

inline std::ostream &operator<<(std::ostream &os, const QSize &s)
{
    return os << s.width() << 'x' << s.height();
}
