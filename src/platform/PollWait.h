#pragma once
// Waiting on one descriptor, as the serial port and the TCP client both do.
#include <cerrno>
#include <poll.h>

namespace platform {

// Waits until fd is ready for events or timeoutMs has passed (< 0: for ever), across signals.
// Returns the ready bits, 0 on a time-out, -1 on an error.
inline int PollWait(int fd, short events, int timeoutMs)
{
    pollfd p{fd, events, 0};
    for (;;) {
        const int r = ::poll(&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR)
            continue;
        return r < 0 ? -1 : r == 0 ? 0 : p.revents;
    }
}

} // namespace platform
