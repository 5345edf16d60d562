#pragma once
// Creates components. platform::New makes any component; a control (TControl) is finished by
// it once its most derived constructor has returned (see TControl.h), so every control is made
// by it. NewControl also names and places the control, as a form layout does.
#include "platform/TControl.h"

#include <QString>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

struct Construction {
    template <class T, class... Args> static T *Make(Args &&...args)
    {
        T *c = new T(std::forward<Args>(args)...);
        if constexpr (std::is_base_of_v<TControl, T>)
            static_cast<TControl *>(c)->Finish();
        return c;
    }
};

template <class T, class... Args> T *New(Args &&...args)
{
    return Construction::Make<T>(std::forward<Args>(args)...);
}

// The same, for a component without owner that the caller keeps (a form of a test).
template <class T, class... Args> std::unique_ptr<T> NewUnique(Args &&...args)
{
    return std::unique_ptr<T>(New<T>(std::forward<Args>(args)...));
}

// Creates a control owned by a form (placed on its client area, or on the given parent control
// such as a group box) with its name and bounds.
template <class T>
T *NewControl(TComponent *owner, QWidget *parent, const char *name, int left, int top, int width, int height)
{
    T *c = New<T>(owner, parent);
    c->SetName(QString::fromLatin1(name));
    c->SetBounds(left, top, width, height);
    return c;
}

template <class T>
T *NewControl(TComponent *owner, const char *name, int left, int top, int width, int height)
{
    T *c = New<T>(owner);
    c->SetName(QString::fromLatin1(name));
    c->SetBounds(left, top, width, height);
    return c;
}

} // namespace platform
