#pragma once
// Application-wide message hook. Messages that the platform layer turns into the console's
// own (the hot-key message) reach OnMessage of every TApplicationEvents.
#include "platform/TComponent.h"

#include <QObject>
#include <functional>

// A message: its number and two parameters (for the hot-key message 0x0312, wParam is the id).
struct TMsg {
    unsigned message = 0;
    long long wParam = 0;
    long long lParam = 0;
};

constexpr unsigned WM_HOTKEY = 0x0312;

class TApplicationEvents : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TApplicationEvents(TComponent *owner);
    ~TApplicationEvents() override;

    std::function<void(TMsg &Msg, bool &Handled)> OnMessage;

    // GUI thread: hands a message to every hook, in creation order, until one handles it.
    static void Dispatch(TMsg msg);
};
