#pragma once
// Text conversions whose formats reach files or the operator. They throw EConvertError with
// the platform's message on bad input.
#include "platform/Exceptions.h"
#include <QString>
#include <optional>

namespace platform {

// Decimal with optional sign, or hexadecimal after "0x", "0X" or "$"; leading blanks are
// skipped, trailing ones are not. Throws EConvertError("'<s>' is not a valid integer value").
int StrToInt(const QString &s);
// The same rules, without throwing.
std::optional<int> TryStrToInt(const QString &s);
// Decimal number with the Russian separator, a comma ("1,0"); throws
// EConvertError("'<s>' is not a valid floating point value").
double StrToFloat(const QString &s);
// Number to text with the comma separator, shortest form ("1", "1,5").
QString FloatToStr(double v);
// Time of day ("H:mm", "H:mm:ss") as the fraction of a day; throws
// EConvertError("'<s>' is not a valid time").
double StrToTime(const QString &s);
// Upper-case hexadecimal of v, at least `digits` digits.
QString IntToHex(unsigned v, int digits);

} // namespace platform
