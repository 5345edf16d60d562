#pragma once
// The named colours the console's code uses: clBlue, and clWindow, the system's window
// background colour (the background of edits in the current palette).
#include <QApplication>
#include <QColor>
#include <QPalette>

namespace platform {

inline QColor clBlue()
{
    return QColor(0, 0, 255);
}

inline QColor clWindow()
{
    return QApplication::palette().color(QPalette::Base);
}

} // namespace platform
