#include "platform/TTimer.h"

TTimer::TTimer(TComponent *owner) : QTimer(owner ? owner->AsObject() : nullptr), TComponent(owner, this)
{
    setInterval(1000);
    connect(this, &QTimer::timeout, this, [this] { platform::Fire(OnTimer, this); });
    // Timers start with the message loop.
    QTimer::singleShot(0, this, [this] {
        if (enabled_)
            start();
    });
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
