/*
 * Writes the errors the program drops to Qt's log, letting each pair of place and message through
 * at most once per quiet time. One shared DroppedErrorLog holds the pairs and when each was last
 * written. LogDropped consults it. LogDroppedException first turns the exception in flight into a
 * message.
 */
#include "platform/DroppedErrors.h"

#include "platform/Exceptions.h"

#include <QLoggingCategory>
#include <exception>
#include <new>

namespace platform {

namespace {
Q_LOGGING_CATEGORY(lcDropped, "kelvane.dropped")

// Entries older than the quiet time are forgotten once the map holds this many.
constexpr size_t kPruneAt = 256;

QString MessageOfCurrentException()
{
    try {
        // Rethrows the exception being handled, so this works only inside a catch block. Exception
        // is caught before std::exception because it derives from it.
        throw;
    } catch (const Exception &e) {
        return e.Message();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("out of memory (std::bad_alloc)");
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("an exception of unknown type");
    }
}

DroppedErrorLog &TheLog()
{
    static DroppedErrorLog log;
    return log;
}
} // namespace

bool DroppedErrorLog::ShouldWrite(const QString &where, const QString &message, Clock::time_point now)
{
    std::lock_guard<std::mutex> guard(lock_);
    // Pruning starts only once 256 pairs are held, which keeps the map bounded without a sweep on
    // every call.
    if (written_.size() >= kPruneAt) {
        for (auto it = written_.begin(); it != written_.end();)
            it = now - it->second >= quiet_ ? written_.erase(it) : std::next(it);
    }
    auto [it, added] = written_.try_emplace({where, message}, now);
    if (added)
        return true;
    // A refused repeat does not move the time. A pair written at 0 s is refused at 30 s and
    // written again at 70 s.
    if (now - it->second < quiet_)
        return false;
    it->second = now;
    return true;
}

void DroppedErrorLog::Forget()
{
    std::lock_guard<std::mutex> guard(lock_);
    written_.clear();
}

void LogDropped(const char *where, const QString &message) noexcept
{
    try {
        const QString place = QString::fromUtf8(where);
        if (TheLog().ShouldWrite(place, message, DroppedErrorLog::Clock::now()))
            qCWarning(lcDropped).noquote() << "error dropped in" << place + QLatin1Char(':') << message;
    } catch (...) {
        // Nothing is left to report it with.
    }
}

void LogDroppedException(const char *where) noexcept
{
    QString message;
    try {
        message = MessageOfCurrentException();
    } catch (...) {
        // Even the message could not be built, so nothing is written.
        return;
    }
    LogDropped(where, message);
}

void ForgetWrittenDrops() noexcept
{
    TheLog().Forget();
}

} // namespace platform
