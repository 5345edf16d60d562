/*
 * While it lives, the clock is platform's source of Now(); destroying it removes that source.
 */
#include "support/DrivenClock.h"

namespace testsupport {

DrivenClock::DrivenClock(platform::TDateTime start) : now_(start)
{
    platform::SetNowSource([this] { return now_; });
}

DrivenClock::~DrivenClock()
{
    platform::SetNowSource({});
}

} // namespace testsupport
