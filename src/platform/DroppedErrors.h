#pragma once
// Errors that the program drops by design (a failed board service, a tick that fails, a failed
// connect, an exception that ends the worker's body) are not shown to the operator, but each is
// written to standard error through Qt's logging (category "kelvane.dropped"), with the place it
// was caught, so that a technician who starts the console from a terminal sees what goes wrong.
// A message from one place is written at most once a minute.
#include <QString>
#include <chrono>
#include <map>
#include <mutex>
#include <utility>

namespace platform {

// The once-a-minute rule: which drops are written. Safe to use from any thread.
class DroppedErrorLog {
public:
    using Clock = std::chrono::steady_clock;
    explicit DroppedErrorLog(Clock::duration quiet = std::chrono::minutes(1)) : quiet_(quiet) {}

    // True when this message from this place is to be written at `now`, which is then
    // remembered; false while the same message from the same place was written less than the
    // quiet time ago.
    bool ShouldWrite(const QString &where, const QString &message, Clock::time_point now);
    // Forgets every message written, so that the next of each is written again.
    void Forget();

private:
    const Clock::duration quiet_;
    std::mutex lock_;
    std::map<std::pair<QString, QString>, Clock::time_point> written_;
};

// Called inside a catch block: writes the exception in flight (its message, or its type when it
// has none of its own) and `where` it was caught, under the once-a-minute rule. Never throws.
void LogDroppedException(const char *where) noexcept;
// Writes a failure that came without an exception, under the same rule. Never throws.
void LogDropped(const char *where, const QString &message) noexcept;
// Forgets what the rule has let through so far, so that the next drop of each place and message
// is written again: a test that reads the log starts afresh, whatever ran before it.
void ForgetWrittenDrops() noexcept;

} // namespace platform
