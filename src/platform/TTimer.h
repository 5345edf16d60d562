#pragma once
// Timer: while Enabled, OnTimer fires every Interval milliseconds on the GUI thread.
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
    bool enabled_ = true;
};
