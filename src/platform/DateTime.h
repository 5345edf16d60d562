#pragma once
// Date-time values: a double of days since 30 December 1899, the time of day as the fraction,
// read from the local clock. Now() can be replaced in tests, so a clock can be driven.
#include <QString>
#include <functional>

namespace platform {

using TDateTime = double;

// The current local date and time.
TDateTime Now();
// Tests replace the clock; an empty function restores the real one.
void SetNowSource(std::function<TDateTime()> source);

struct TimeParts {
    int hour = 0, min = 0, sec = 0, msec = 0;
};
TimeParts DecodeTime(TDateTime t);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
TDateTime IncSecond(TDateTime t, long long seconds);

struct DateParts {
    int year = 1899, month = 12, day = 30;
};
DateParts DecodeDate(TDateTime t);

// Russian locale text form: "dd.MM.yyyy H:mm:ss", the time left out when it is exactly
// midnight ("30.12.1899 0:12:34", "30.12.1899").
QString DateTimeToStr(TDateTime t);
// Reads that form back (also a date alone or a time alone); false when it is not one.
bool TryStrToDateTime(const QString &s, TDateTime &out);

} // namespace platform
