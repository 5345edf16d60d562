#pragma once
// A local clock that the test drives: while it lives, platform::Now() returns its time, which
// moves only when the test advances it. The real clock comes back when it is destroyed.
#include "platform/DateTime.h"

namespace testsupport {

class DrivenClock {
public:
    // Starts at a fixed afternoon (12 March 2026, 14:00) unless told otherwise.
    explicit DrivenClock(platform::TDateTime start = 46093.0 + 14.0 / 24.0);
    ~DrivenClock();
    DrivenClock(const DrivenClock &) = delete;
    DrivenClock &operator=(const DrivenClock &) = delete;

    platform::TDateTime Now() const { return now_; }
    void Set(platform::TDateTime t) { now_ = t; }
    void AdvanceMs(double ms) { now_ += ms / 86400000.0; }
    void AdvanceSeconds(double s) { now_ += s / 86400.0; }

    // A duration in seconds as a date-time difference.
    static platform::TDateTime Seconds(double s) { return s / 86400.0; }

private:
    platform::TDateTime now_;
};

} // namespace testsupport
