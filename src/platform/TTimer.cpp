#include "platform/TTimer.h"

#include "platform/TApplication.h"

#include <QMetaObject>
#include <QPointer>
#include <optional>

TTimer::TTimer(TComponent *owner) : QTimer(owner ? owner->AsObject() : nullptr), TComponent(owner, this)
{
    setInterval(1000);
    // The handler runs from a call of its own, posted by the tick, so that the tick's event has
    // been delivered when the handler starts: Qt does not fire a timer again while its own event
    // is being delivered, and a handler that waits in a message box would stop its timer until
    // the box was closed. At most one call is on its way; ticks missed meanwhile are not made
    // up, as a timer's are not.
    connect(this, &QTimer::timeout, this, [this] {
        if (queued_)
            return;
        queued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                queued_ = false;
                RunHandler();
            },
            Qt::QueuedConnection);
    });
    // Timers start with the message loop.
    QTimer::singleShot(0, this, [this] {
        if (enabled_)
            start();
    });
}

void TTimer::RunHandler()
{
    if (!enabled_)
        return;
    // A call inside an earlier one, which waits in a modal loop, does its work but leaves the
    // showing of errors to that earlier call.
    std::optional<platform::ErrorBoxesHeld> held;
    if (running_ > 0)
        held.emplace();
    ++running_;
    const QPointer<TTimer> alive(this);
    platform::Fire(OnTimer, this);
    if (alive)
        --running_;
}

void TTimer::SetInterval(int ms)
{
    setInterval(ms);
    if (enabled_ && isActive())
        start();
}

void TTimer::SetEnabled(bool on)
{
    enabled_ = on;
    if (on)
        start();
    else
        stop();
}
