/*
 * Converts between Unicode text and two single-byte code pages, CP1251 for ANSI and CP866 for OEM.
 * Each page is a SingleBytePage table, built on first use from iconv and then only read. The
 * public functions pick a table and encode or decode through it. AnsiToOem goes through Unicode:
 * it decodes with the one table and encodes with the other.
 */
#include "platform/CodePage.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <unordered_map>

namespace platform {

namespace {

// One single-byte code page: each byte's Unicode character and the way back. Built once from
// iconv; a byte that iconv does not define maps to the C1 control of the same number.
class SingleBytePage {
public:
    explicit SingleBytePage(const char *name)
    {
        // Bytes below 0x80 keep their own code, because the loop below asks iconv only about the
        // upper half. An upper byte that iconv fails on keeps the C1 control preset here.
        for (int b = 0; b < 256; ++b)
            toUnicode_[b] = static_cast<char16_t>(b);
        iconv_t cd = iconv_open("UTF-16LE", name);
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            for (int b = 0x80; b < 256; ++b) {
                char in = static_cast<char>(b);
                unsigned char out[4] = {};
                char *pin = &in;
                char *pout = reinterpret_cast<char *>(out);
                size_t inLeft = 1, outLeft = sizeof out;
                // A byte counts only when iconv produced exactly one UTF-16 unit, which is two of
                // the four output bytes.
                if (iconv(cd, &pin, &inLeft, &pout, &outLeft) != static_cast<size_t>(-1) &&
                    outLeft == sizeof out - 2)
                    toUnicode_[b] = static_cast<char16_t>(out[0] | out[1] << 8);
                // Resets the converter so that an error on one byte does not carry into the next.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
            }
            iconv_close(cd);
        }
        // Filled from the top down, so if two bytes decode to the same character, the lower byte
        // is the one written back.
        for (int b = 255; b >= 0; --b)
            fromUnicode_[toUnicode_[b]] = static_cast<char>(b);
    }

    QByteArray Encode(const QString &s) const
    {
        QByteArray out;
        out.reserve(s.size());
        for (qsizetype i = 0; i < s.size(); ++i) {
            const char16_t c = s[i].unicode();
            // A character outside the basic plane is one character without a form.
            if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode()))
                ++i;
            const auto it = fromUnicode_.find(c);
            out.append(it == fromUnicode_.end() ? '?' : it->second);
        }
        return out;
    }

    QString Decode(const QByteArray &bytes) const
    {
        QString out;
        out.reserve(bytes.size());
        for (const char b : bytes)
            out.append(QChar(toUnicode_[static_cast<unsigned char>(b)]));
        return out;
    }

private:
    std::array<char16_t, 256> toUnicode_{};
    std::unordered_map<char16_t, char> fromUnicode_;
};

const SingleBytePage &Ansi()
{
    // A function-local static: built once on the first call, and initialised under the language's
    // thread-safe rule.
    static const SingleBytePage page("CP1251");
    return page;
}

const SingleBytePage &Oem()
{
    static const SingleBytePage page("CP866");
    return page;
}

} // namespace

QByteArray ToAnsi(const QString &s)
{
    return Ansi().Encode(s);
}

QString FromAnsi(const QByteArray &bytes)
{
    return Ansi().Decode(bytes);
}

QByteArray ToOem(const QString &s)
{
    return Oem().Encode(s);
}

QByteArray AnsiToOem(const QByteArray &a)
{
    return Oem().Encode(Ansi().Decode(a));
}

} // namespace platform
