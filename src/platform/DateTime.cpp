/*
 * Works with date-time values counted in days from 30.12.1899, with the time of day as the
 * fraction. Split takes a value apart into a whole day and milliseconds of day, and Combine puts
 * them back together. Decoding, formatting and parsing all go through this pair. Now either calls
 * the replaceable source, guarded by its own mutex, or reads the local clock.
 */
#include "platform/DateTime.h"

#include "platform/Exceptions.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

constexpr long long MSecsPerDay = 86400000LL;

std::mutex &SourceMutex()
{
    static std::mutex m;
    return m;
}

std::function<TDateTime()> &Source()
{
    // Empty until SetNowSource binds one, and read or written only under SourceMutex.
    static std::function<TDateTime()> f;
    return f;
}

qint64 BaseJulianDay()
{
    // The Julian day of day 0, so a TDateTime day number is an offset from this Julian day.
    return QDate(1899, 12, 30).toJulianDay();
}

// Whole milliseconds of t, split into the day number (towards zero) and the time of day.
void Split(TDateTime t, long long &day, long long &msOfDay)
{
    // Rounds to whole milliseconds first. The time of day comes from the absolute value, so -1.25
    // is day -1 at 06:00, the same form Combine builds.
    const long long ms = std::llround(t * static_cast<double>(MSecsPerDay));
    day = ms / MSecsPerDay;
    msOfDay = std::llabs(ms) % MSecsPerDay;
}

TDateTime Combine(long long day, double timeFraction)
{
    // Days before the base date are negative; their time of day still counts forwards.
    return day < 0 ? static_cast<double>(day) - timeFraction : static_cast<double>(day) + timeFraction;
}

} // namespace

TDateTime Now()
{
    {
        std::lock_guard<std::mutex> lock(SourceMutex());
        // The replacement is called while the lock is held, so it cannot itself call Now or
        // SetNowSource.
        if (Source())
            return Source()();
    }
    const QDateTime now = QDateTime::currentDateTime();
    const long long day = now.date().toJulianDay() - BaseJulianDay();
    return Combine(day, now.time().msecsSinceStartOfDay() / static_cast<double>(MSecsPerDay));
}

void SetNowSource(std::function<TDateTime()> source)
{
    std::lock_guard<std::mutex> lock(SourceMutex());
    Source() = std::move(source);
}

TimeParts DecodeTime(TDateTime t)
{
    long long day, ms;
    Split(t, day, ms);
    TimeParts p;
    // For example, 0.5 is 43200000 ms, which decodes to 12:00:00.000.
    p.hour = static_cast<int>(ms / 3600000);
    p.min = static_cast<int>(ms / 60000 % 60);
    p.sec = static_cast<int>(ms / 1000 % 60);
    p.msec = static_cast<int>(ms % 1000);
    return p;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return (hour * 3600000.0 + min * 60000.0 + sec * 1000.0 + msec) / static_cast<double>(MSecsPerDay);
}

TDateTime IncSecond(TDateTime t, long long seconds)
{
    // Works in seconds: IncSecond(0.5, 3600) is (43200 + 3600)/86400, about 0.5417, which is
    // 13:00.
    return (t * 86400.0 + static_cast<double>(seconds)) / 86400.0;
}

DateParts DecodeDate(TDateTime t)
{
    long long day, ms;
    Split(t, day, ms);
    const QDate d = QDate::fromJulianDay(BaseJulianDay() + day);
    return DateParts{d.year(), d.month(), d.day()};
}

QString DateTimeToStr(TDateTime t)
{
    long long day, ms;
    Split(t, day, ms);
    const QDate d = QDate::fromJulianDay(BaseJulianDay() + day);
    QString s = QStringLiteral("%1.%2.%3")
                    .arg(d.day(), 2, 10, QLatin1Char('0'))
                    .arg(d.month(), 2, 10, QLatin1Char('0'))
                    .arg(d.year(), 4, 10, QLatin1Char('0'));
    // At exactly midnight the time is left out. Otherwise the hour is not padded, so 1.5 gives
    // "31.12.1899 12:00:00".
    if (ms != 0) {
        s += QStringLiteral(" %1:%2:%3")
                 .arg(ms / 3600000)
                 .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                 .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'));
    }
    return s;
}

bool TryStrToDateTime(const QString &s, TDateTime &out)
{
    static const QRegularExpression form(QStringLiteral(
        "^(?:(\\d{1,2})\\.(\\d{1,2})\\.(\\d{1,4}))?\\s*(?:(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    const QString t = s.trimmed();
    const auto m = form.match(t);
    // Both groups of the pattern are optional, so an empty text would match; it is refused here.
    if (t.isEmpty() || !m.hasMatch())
        return false;
    const bool hasDate = !m.captured(1).isEmpty();
    const bool hasTime = !m.captured(4).isEmpty();
    // The pattern lets the date and time touch or be parted by any blank, but only a space between
    // them is accepted.
    if (hasDate && hasTime && !t.contains(u' '))
        return false;
    long long day = 0;
    if (hasDate) {
        int year = m.captured(3).toInt();
        // A year of one or two digits below 50 is 20xx and anything else is 19xx, so "5" is 2005
        // and "75" is 1975. Three or four digits stand as written.
        if (m.captured(3).size() <= 2)
            year += year < 50 ? 2000 : 1900;
        const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
        // QDate rejects dates that do not exist, such as 31.02.2000.
        if (!d.isValid())
            return false;
        day = d.toJulianDay() - BaseJulianDay();
    }
    // A time given alone stays on day 0.
    double time = 0;
    if (hasTime) {
        const int h = m.captured(4).toInt();
        const int mi = m.captured(5).toInt();
        const int se = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
        if (h > 23 || mi > 59 || se > 59)
            return false;
        time = (h * 3600.0 + mi * 60.0 + se) / 86400.0;
    }
    out = Combine(day, time);
    return true;
}

} // namespace platform
