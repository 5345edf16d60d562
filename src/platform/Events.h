#pragma once
// Event handler types of the controls, and the one way they are called: every handler runs
// inside the application's exception guard, so an exception escaping it is shown by the
// application's error display and the console keeps running.
#include <QtGlobal>
#include <functional>
#include <qnamespace.h>

class TComponent;

using TNotifyEvent = std::function<void(TComponent *Sender)>;
// Key is the Qt key code; Shift the modifiers held.
using TKeyEvent = std::function<void(TComponent *Sender, int &Key, Qt::KeyboardModifiers Shift)>;
// X, Y relative to the control.
using TMouseEvent = std::function<void(TComponent *Sender, Qt::MouseButton Button,
                                       Qt::KeyboardModifiers Shift, int X, int Y)>;

namespace platform {

// Runs f; an exception that escapes it goes to the application's error display.
void Guarded(const std::function<void()> &f);

inline void Fire(const TNotifyEvent &e, TComponent *sender)
{
    if (e)
        Guarded([&] { e(sender); });
}

} // namespace platform
