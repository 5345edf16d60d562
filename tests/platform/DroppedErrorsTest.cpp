// Errors the program drops are written to Qt's log with their place, once a minute at most.
#include "platform/DroppedErrors.h"
#include "platform/Exceptions.h"
#include "support/QtLogCapture.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

using platform::DroppedErrorLog;
using namespace std::chrono_literals;

// Entries are keyed by place and message, and the minute counts from the last written entry.
// "failed" at 0s is written, at 59s it is not, and at 60s it is written. Then 100s is suppressed
// and 120s, 60s after the last write, is written again.
TEST(DroppedErrors, OnceAMinutePerMessageAndPlace)
{
    DroppedErrorLog log;
    // A zero time point plus explicit offsets keeps the real clock out of the test.
    const DroppedErrorLog::Clock::time_point t0{};
    const struct {
        const char *where;
        const char *message;
        std::chrono::seconds at;
        bool written;
    } cases[] = {
        {"tick", "failed", 0s, true},    {"tick", "failed", 1s, false},  {"tick", "other", 2s, true},
        {"guard", "failed", 3s, true},   {"tick", "failed", 59s, false}, {"tick", "failed", 60s, true},
        {"tick", "failed", 100s, false}, {"tick", "failed", 120s, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(log.ShouldWrite(QString::fromLatin1(c.where), QString::fromLatin1(c.message), t0 + c.at),
                  c.written)
            << c.where << " " << c.message << " at " << c.at.count();
}

TEST(DroppedErrors, TheExceptionInFlightIsWrittenWithItsPlace)
{
    QtLogCapture log;
    const struct {
        void (*raise)();
        const char *line;
    } cases[] = {
        {[] { throw std::runtime_error("board gone"); },
         "kelvane.dropped: error dropped in test A: board gone"},
        {[] { throw platform::EConvertError(QStringLiteral("'x' is not a valid time")); },
         "kelvane.dropped: error dropped in test A: 'x' is not a valid time"},
        {[] { throw std::bad_alloc(); },
         "kelvane.dropped: error dropped in test A: out of memory (std::bad_alloc)"},
        {[] { throw 42; }, "kelvane.dropped: error dropped in test A: an exception of unknown type"},
    };
    // Each case is raised twice within the minute, so only its first raise reaches the log and one
    // line per case is expected.
    for (const auto &c : cases) {
        for (int twice = 0; twice < 2; ++twice) {
            try {
                c.raise();
            } catch (...) {
                // This is called inside the handler because it reads the exception in flight:
                // what() for standard errors, Message() for EConvertError and fixed texts for
                // bad_alloc and unknown types.
                platform::LogDroppedException("test A");
            }
        }
    }
    QStringList expected;
    for (const auto &c : cases)
        expected << QString::fromUtf8(c.line);
    EXPECT_EQ(log.Lines(), expected);
}
