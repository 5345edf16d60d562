#pragma once
// Waiting on one descriptor, as the serial port and the TCP client both do.
#include <cerrno>
#include <chrono>
#include <climits>
#include <poll.h>

namespace platform {

// The whole milliseconds from now until `deadline`, as poll takes a time-out: 0 once it has
// passed, at most INT_MAX.
inline int MsUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    return left <= 0 ? 0 : left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

// Waits until fd is ready for events or timeoutMs has passed (< 0: for ever). A signal that
// interrupts the wait does not lengthen it: the wait goes on for the time that is left.
// Returns the ready bits, 0 on a time-out, -1 on an error.
inline int PollWait(int fd, short events, int timeoutMs)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    pollfd p{fd, events, 0};
    int wait = timeoutMs;
    for (;;) {
        const int r = ::poll(&p, 1, wait);
        if (r < 0 && errno == EINTR) {
            if (timeoutMs >= 0)
                wait = MsUntil(deadline);
            continue;
        }
        return r < 0 ? -1 : r == 0 ? 0 : p.revents;
    }
}

} // namespace platform
