/*
 * Keeps a process-wide list of live hooks and one application-level event filter. The filter turns
 * mouse moves and left, right and middle button presses and releases that reach window objects
 * into TMsg numbers for Dispatch, and records the last global cursor position for CursorPos.
 * Dispatch walks a snapshot of the hooks and stops at the first one that sets handled.
 */
#include "platform/TApplicationEvents.h"

#include "platform/Events.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace {
// A function-local static, so the list exists before the first hook registers, whatever the order
// of static initialisation.
std::vector<TApplicationEvents *> &hooks()
{
    static std::vector<TApplicationEvents *> all;
    return all;
}

// Stays false until the filter sees its first mouse event; until then CursorPos asks QCursor.
bool cursorSeen = false;
QPoint cursorPos;

unsigned ButtonMessage(Qt::MouseButton button, bool down)
{
    switch (button) {
    case Qt::LeftButton:
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton:
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Qt::MiddleButton:
        return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default:
        // Any other button maps to 0, which the filter does not dispatch.
        return 0;
    }
}

// Sees every mouse event that a window of the application receives from the window system,
// before the window hands it to the control under the cursor, and passes it to the hooks.
class MouseMessages : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::MouseMove && t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease)
            return false;
        // Only window objects count, so an event the window passes on to a child widget is not
        // reported a second time.
        if (!watched->isWindowType())
            return false;
        auto *me = static_cast<QMouseEvent *>(e);
        cursorPos = me->globalPosition().toPoint();
        cursorSeen = true;
        TMsg msg;
        msg.message = t == QEvent::MouseMove ? WM_MOUSEMOVE
                                             : ButtonMessage(me->button(), t == QEvent::MouseButtonPress);
        if (msg.message != 0)
            TApplicationEvents::Dispatch(msg);
        // The event is never consumed: the window still delivers it to its control.
        return false;
    }
};

void InstallMouseMessages()
{
    static bool installed = false;
    // With no application object yet, the flag stays false and the next hook constructed tries
    // again.
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    QCoreApplication::instance()->installEventFilter(new MouseMessages(QCoreApplication::instance()));
}
} // namespace

QPoint platform::CursorPos()
{
    return cursorSeen ? cursorPos : QCursor::pos();
}

TApplicationEvents::TApplicationEvents(TComponent *owner)
    : QObject(owner ? owner->AsObject() : nullptr), TComponent(owner, this)
{
    hooks().push_back(this);
    InstallMouseMessages();
}

TApplicationEvents::~TApplicationEvents()
{
    auto &all = hooks();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void TApplicationEvents::Dispatch(TMsg msg)
{
    // A hook destroyed by an earlier handler reads as null here and is skipped; a hook created
    // during the walk waits for the next message.
    std::vector<QPointer<TApplicationEvents>> copy;
    for (TApplicationEvents *h : hooks())
        copy.emplace_back(h);
    for (auto &h : copy) {
        if (!h || !h->OnMessage)
            continue;
        bool handled = false;
        // An exception from a handler is shown, and the walk goes on unless the handler had
        // already set handled.
        platform::Guarded([&] { h->OnMessage(msg, handled); });
        if (handled)
            break;
    }
}
