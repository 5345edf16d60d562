#pragma once
// Creates a control owned by a form (placed on its client area, or on the given parent control
// such as a group box) with its name and bounds, as a form layout does.
#include "platform/TControl.h"

#include <QString>

namespace platform {

template <class T>
T *NewControl(TComponent *owner, QWidget *parent, const char *name, int left, int top, int width, int height)
{
    T *c = new T(owner, parent);
    c->SetName(QString::fromLatin1(name));
    c->SetBounds(left, top, width, height);
    return c;
}

template <class T>
T *NewControl(TComponent *owner, const char *name, int left, int top, int width, int height)
{
    T *c = new T(owner);
    c->SetName(QString::fromLatin1(name));
    c->SetBounds(left, top, width, height);
    return c;
}

} // namespace platform
