#pragma once
// The keyboard given back when a modal window closes: made on the stack before a modal window is
// shown, it remembers the active window, and on leaving activates that window again if it is
// still shown. While no window is active yet (the one that last asked for the focus, or the main
// form at start-up, has not been given it by the window system), that window is remembered
// instead. A window manager gives the focus back itself; without one, nothing else would, and
// the keys typed after the modal window closed would go nowhere until a click. Used by every
// modal loop of the platform: modal forms, message boxes and the file dialog.
#include <QPointer>
#include <QWidget>

namespace platform {

class ModalFocus {
public:
    ModalFocus();
    ~ModalFocus();
    ModalFocus(const ModalFocus &) = delete;
    ModalFocus &operator=(const ModalFocus &) = delete;

private:
    QPointer<QWidget> before_;
};

} // namespace platform
