#pragma once
// Application-wide message hook. Messages that the platform layer turns into the console's
// own reach OnMessage of every TApplicationEvents: the hot-key message, and the mouse
// messages of every window of the application (a button pressed or released, the mouse
// moved), each before the window dispatches the mouse event to its control.
#include "platform/TComponent.h"

#include <QObject>
#include <QPoint>
#include <functional>

// A message: its number and two parameters (for the hot-key message 0x0312, wParam is the id).
struct TMsg {
    unsigned message = 0;
    long long wParam = 0;
    long long lParam = 0;
};

constexpr unsigned WM_HOTKEY = 0x0312;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_MBUTTONDOWN = 0x0207;
constexpr unsigned WM_MBUTTONUP = 0x0208;

class TApplicationEvents : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TApplicationEvents(TComponent *owner);
    ~TApplicationEvents() override;

    std::function<void(TMsg &Msg, bool &Handled)> OnMessage;

    // GUI thread: hands a message to every hook, in creation order, until one handles it.
    static void Dispatch(TMsg msg);
};

namespace platform {

// The mouse cursor's position on the screen: where the mouse event that the application
// took last was, or the pointer's position before the first one.
QPoint CursorPos();

} // namespace platform
