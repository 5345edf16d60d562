#pragma once
// Timer: while Enabled, OnTimer fires every Interval milliseconds on the GUI thread, also while
// an earlier call of the handler waits in a modal window's loop (a message box it shows, say):
// that loop goes on delivering the ticks, as it does on the platform the console comes from.
// A call that comes while an earlier one is still under way shows no error box of its own (its
// errors go to the log of dropped errors), so a handler that fails on every tick keeps one box
// open, not one more for each tick.
#include "platform/Events.h"
#include "platform/TComponent.h"

#include <QTimer>

class TTimer : public QTimer, public TComponent {
    Q_OBJECT
public:
    explicit TTimer(TComponent *owner);

    int Interval() const { return interval(); }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);

    TNotifyEvent OnTimer;

private:
    void RunHandler();

    bool enabled_ = true;
    bool queued_ = false; // a call of the handler is on its way from the loop
    int running_ = 0;     // calls of the handler under way, one inside the other
};
