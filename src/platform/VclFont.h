#pragma once
// A font given as the form layouts give it: a name and a cell height in pixels (the height
// includes the internal leading, about a fifth of it).
#include <QFont>
#include <QString>

namespace platform {

inline QFont VclFont(const QString &name, int cellHeight)
{
    QFont f(name);
    f.setPixelSize(qMax(1, cellHeight * 4 / 5));
    return f;
}

} // namespace platform
