/*
 * Parses and formats integers, decimal numbers with a comma separator, times of day and
 * hexadecimal text. TryStrToInt does the integer work through ParseDigits, and StrToInt wraps it
 * with the exception. The other functions stand alone, and those that parse throw EConvertError
 * carrying the input as given.
 */
#include "platform/Convert.h"

#include <QRegularExpression>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {

// Parses the digits of s from position i in the given base into an unsigned 64-bit value;
// false on an empty run, a foreign character or a value above limit.
bool ParseDigits(const QString &s, qsizetype i, int base, unsigned long long limit, unsigned long long &out)
{
    if (i >= s.size())
        return false;
    unsigned long long v = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return false;
        // Checking the limit after every digit keeps v far from 64-bit overflow: a limit of at
        // most 0xFFFFFFFF times a base of 16 still fits.
        v = v * base + static_cast<unsigned>(d);
        if (v > limit)
            return false;
    }
    out = v;
    return true;
}

} // namespace

std::optional<int> TryStrToInt(const QString &s)
{
    // Leading blanks are skipped, as the platform's integer conversion does; trailing ones are not.
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        ++i;
    }
    unsigned long long v = 0;
    // Past the end, s.mid gives an empty or shorter string. So a text that ends right after the
    // sign falls to the decimal path and fails there on the empty run.
    if (s.mid(i, 2).compare(u"0x", Qt::CaseInsensitive) == 0 || s.mid(i, 1) == u"$") {
        // Hexadecimal takes the full 32 bits: "$FFFFFFFF" is -1.
        i += s[i] == u'$' ? 1 : 2;
        if (!ParseDigits(s, i, 16, 0xFFFFFFFFull, v))
            return std::nullopt;
        const auto bits = static_cast<uint32_t>(v);
        const auto value = static_cast<int32_t>(bits);
        // The sign is applied in unsigned arithmetic, so "-$10" gives -16 and "-$FFFFFFFF" gives
        // 1, with no signed overflow.
        return negative ? static_cast<int>(0u - static_cast<uint32_t>(value)) : value;
    }
    // A minus sign allows one more: "-2147483648" parses, but "2147483648" does not.
    const unsigned long long limit = negative ? 2147483648ull : 2147483647ull;
    if (!ParseDigits(s, i, 10, limit, v))
        return std::nullopt;
    // Negation happens in long long, so 2147483648 is in range before the cast.
    return negative ? static_cast<int>(-static_cast<long long>(v)) : static_cast<int>(v);
}

int StrToInt(const QString &s)
{
    const auto v = TryStrToInt(s);
    if (!v)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return *v;
}

double StrToFloat(const QString &s)
{
    // Only a comma is accepted as the separator: "1.5" fails, while ",5" and "5," pass. Unlike
    // StrToInt, blanks are trimmed at both ends.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?$"));
    const QString t = s.trimmed();
    if (number.match(t).hasMatch()) {
        QByteArray c = t.toLatin1();
        // strtod needs a period, so "1,5e3" becomes "1.5e3" and reads as 1500.
        c.replace(',', '.');
        errno = 0;
        char *end = nullptr;
        const double v = std::strtod(c.constData(), &end);
        // errno catches a range error, end proves the whole text was read, and isfinite rules out
        // an infinite result.
        if (errno == 0 && end && *end == '\0' && std::isfinite(v))
            return v;
    }
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
}

QString FloatToStr(double v)
{
    // General format with 15 significant digits; the exponent in the form "1E20", "1E-5".
    QString t = QString::number(v, 'g', 15);
    // Rewrites the exponent. "1e+20" splits into mantissa "1" and exponent "20", giving "1E20";
    // "1e-05" loses its leading zero and gives "1E-5".
    const qsizetype e = t.indexOf(u'e');
    if (e >= 0) {
        QString mant = t.left(e);
        QString exp = t.mid(e + 1);
        const bool neg = exp.startsWith(u'-');
        if (exp.startsWith(u'+') || neg)
            exp.remove(0, 1);
        while (exp.size() > 1 && exp.startsWith(u'0'))
            exp.remove(0, 1);
        t = mant + u'E' + (neg ? QStringLiteral("-") : QString()) + exp;
    }
    // Done last, so a period in the mantissa also becomes a comma: 1.5 gives "1,5".
    t.replace(u'.', u',');
    return t;
}

double StrToTime(const QString &s)
{
    static const QRegularExpression time(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const auto m = time.match(s.trimmed());
    if (m.hasMatch()) {
        const int h = m.captured(1).toInt();
        const int mi = m.captured(2).toInt();
        const int se = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
        // "9:05" gives (9*3600 + 5*60)/86400 = 32700/86400, about 0.3785. "24:00" throws.
        if (h < 24 && mi < 60 && se < 60)
            return (h * 3600.0 + mi * 60.0 + se) / 86400.0;
    }
    throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(s));
}

QString IntToHex(unsigned v, int digits)
{
    // The width pads with zeros but never cuts: IntToHex(255, 4) gives "00FF", and
    // IntToHex(0x12345, 2) gives "12345".
    return QStringLiteral("%1").arg(v, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace platform
