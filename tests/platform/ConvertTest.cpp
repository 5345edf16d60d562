/*
 * Checks the text conversions of the platform layer: integers in decimal and hex, floats written
 * with a comma, times, hex output, date-time serial numbers, the two Cyrillic code pages and the
 * paths next to the executable. Each parse comes in a throwing form that raises EConvertError with
 * a fixed message, and some also come in a form that returns an empty result or false. The tests
 * for the clock source and the directory override change global state, and each resets it before
 * it ends so that later tests see the real values.
 */
#include "platform/Convert.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <cmath>
#include <gtest/gtest.h>

using namespace platform;

// The statement raises the conversion error, with this message.
#define EXPECT_CONVERT_ERROR(statement, message)                                                             \
    EXPECT_THROW(                                                                                            \
        {                                                                                                    \
            try {                                                                                            \
                statement;                                                                                   \
            } catch (const EConvertError &e) {                                                               \
                EXPECT_EQ(e.Message(), QStringLiteral(message));                                             \
                throw;                                                                                       \
            }                                                                                                \
        },                                                                                                   \
        EConvertError)

// Sign, `$` and `0x` prefixes combine, so "-$10" is -16. Blanks are allowed only before the
// number: "1 " fails. Values past 32 bits fail rather than wrap: "$100000000" is one hex digit
// longer than 0x7FFFFFFF.
TEST(Convert, IntegerForms)
{
    EXPECT_EQ(StrToInt("123"), 123);
    EXPECT_EQ(StrToInt("+7"), 7);
    EXPECT_EQ(StrToInt("-$10"), -16);
    EXPECT_EQ(StrToInt("0x7FFFFFFF"), INT32_MAX);
    // Leading blanks are skipped (a one-digit field under a two-digit mask reads " 5").
    EXPECT_EQ(StrToInt(" 5"), 5);
    EXPECT_EQ(StrToInt("  -12"), -12);
    for (const char *bad : {"", " ", "-", "$", "0x", "- 1", "1 ", "1.0", "abc", "99999999999", "$100000000"})
        EXPECT_FALSE(TryStrToInt(bad).has_value()) << bad;
    EXPECT_CONVERT_ERROR(StrToInt("abc"), "'abc' is not a valid integer value");
}

TEST(Convert, FloatsUseTheComma)
{
    // Unlike integers, floats accept blanks on both sides. "1e999" fails because it is beyond the
    // range of a double.
    EXPECT_DOUBLE_EQ(StrToFloat("1,0"), 1.0);
    EXPECT_DOUBLE_EQ(StrToFloat(" -2,5 "), -2.5);
    EXPECT_DOUBLE_EQ(StrToFloat("3"), 3.0);
    EXPECT_DOUBLE_EQ(StrToFloat("1,5E2"), 150.0);
    for (const char *bad : {"1.0", "", ",", "x", "1,0,0", "1e999"})
        EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
    EXPECT_CONVERT_ERROR(StrToFloat("1.0"), "'1.0' is not a valid floating point value");
    // Whole values lose their ",0", and large values switch to E notation with no plus sign.
    EXPECT_EQ(FloatToStr(1.0), QStringLiteral("1"));
    EXPECT_EQ(FloatToStr(1.5), QStringLiteral("1,5"));
    EXPECT_EQ(FloatToStr(-0.25), QStringLiteral("-0,25"));
    EXPECT_EQ(FloatToStr(1e20), QStringLiteral("1E20"));
}

TEST(Convert, TimesAndHex)
{
    // Times need at least hours and minutes, so a bare "12" fails, and an hour of 24 or a minute
    // of 60 is out of range.
    EXPECT_DOUBLE_EQ(StrToTime("0:12:34"), EncodeTime(0, 12, 34, 0));
    EXPECT_DOUBLE_EQ(StrToTime("23:59"), EncodeTime(23, 59, 0, 0));
    for (const char *bad : {"24:00", "1:60", "12", "a:b", ""})
        EXPECT_THROW(StrToTime(bad), EConvertError) << bad;
    EXPECT_CONVERT_ERROR(StrToTime("x"), "'x' is not a valid time");
    // The width is a minimum only: 0x1234 asked for at 2 digits still gives all 4.
    EXPECT_EQ(IntToHex(0xAB, 2), QStringLiteral("AB"));
    EXPECT_EQ(IntToHex(0x5, 2), QStringLiteral("05"));
    EXPECT_EQ(IntToHex(0x1234, 2), QStringLiteral("1234"));
}

TEST(DateTime, TextForm)
{
    // A serial's whole part counts days from day 0 and its fraction is the time of day. Zero time
    // prints the date alone, and the hour has no leading zero.
    EXPECT_EQ(DateTimeToStr(0), QStringLiteral("30.12.1899"));
    EXPECT_EQ(DateTimeToStr(EncodeTime(0, 12, 34, 0)), QStringLiteral("30.12.1899 0:12:34"));
    EXPECT_EQ(DateTimeToStr(46000 + EncodeTime(13, 5, 9, 0)), QStringLiteral("09.12.2025 13:05:09"));
    TDateTime t = 0;
    ASSERT_TRUE(TryStrToDateTime("09.12.2025 13:05:09", t));
    EXPECT_NEAR(t, 46000 + EncodeTime(13, 5, 9, 0), 1e-9);
    ASSERT_TRUE(TryStrToDateTime("1.1.1900", t));
    EXPECT_DOUBLE_EQ(t, 2);
    ASSERT_TRUE(TryStrToDateTime("0:00:30", t));
    EXPECT_NEAR(t, 30 / 86400.0, 1e-12);
    for (const char *bad : {"", "31.02.2025", "1.1.2025 25:00", "tomorrow", "1.1.2025x"})
        EXPECT_FALSE(TryStrToDateTime(bad, t)) << bad;
    // Before the base date the day counts back and the time of day forwards.
    ASSERT_TRUE(TryStrToDateTime("29.12.1899 6:00:00", t));
    // 6:00 is 0.25 of a day and the day is -1. The sign covers both parts, giving -1.25 rather
    // than -0.75.
    EXPECT_DOUBLE_EQ(t, -1.25);
    EXPECT_EQ(DateTimeToStr(-1.25), QStringLiteral("29.12.1899 6:00:00"));
}

TEST(DateTime, DecodeIncAndClockSource)
{
    // Adding 5 whole days leaves the time parts unchanged.
    const TimeParts p = DecodeTime(EncodeTime(1, 2, 3, 4) + 5);
    EXPECT_EQ(p.hour, 1);
    EXPECT_EQ(p.min, 2);
    EXPECT_EQ(p.sec, 3);
    EXPECT_EQ(p.msec, 4);
    // The value is about 1e-11 of a day, under a microsecond, short of 1, so rounding to
    // milliseconds carries into the next day.
    EXPECT_EQ(DecodeTime(0.99999999999).hour, 0); // rounds to the next midnight
    const DateParts d = DecodeDate(46000.5);
    EXPECT_EQ(d.year, 2025);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 9);
    // Seconds carry into minutes, 59 + 2 giving 0:01:01, and a negative count goes back.
    EXPECT_NEAR(IncSecond(EncodeTime(0, 0, 59, 0), 2), EncodeTime(0, 1, 1, 0), 1e-12);
    EXPECT_NEAR(IncSecond(EncodeTime(0, 0, 1, 0), -1), 0, 1e-12);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);

    // An empty function restores the real clock, which must happen before this test ends.
    SetNowSource([] { return 123.5; });
    EXPECT_DOUBLE_EQ(Now(), 123.5);
    SetNowSource({});
    EXPECT_GT(Now(), 45000.0); // the real clock again
}

TEST(CodePage, AnsiAndOem)
{
    const QString text = QStringLiteral("Ёж щи ABC");
    EXPECT_EQ(ToAnsi(text), QByteArray("\xA8\xE6 \xF9\xE8 ABC"));
    EXPECT_EQ(FromAnsi(QByteArray("\xA8\xE6 \xF9\xE8 ABC")), text);
    EXPECT_EQ(ToOem(text), QByteArray("\xF0\xA6 \xE9\xA8 ABC"));
    EXPECT_EQ(AnsiToOem(QByteArray("\xC0\xFF\xB9")), QByteArray("\x80\xEF\xFC")); // А я №
    // Characters without a form: one '?' each, a pair of surrogates included.
    EXPECT_EQ(ToAnsi(QStringLiteral("a€é中") + QString::fromUcs4(U"\U0001F600")),
              QByteArray("a\x88??", 4) + "?");
    // '€' has an ANSI byte but no OEM one.
    EXPECT_EQ(ToOem(QStringLiteral("€")), QByteArray("?"));
    // Every byte of 1251 comes back as itself.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // Every byte surviving the round trip means that no two ANSI bytes decode to the same
    // character.
    EXPECT_EQ(ToAnsi(FromAnsi(all)), all);
}

TEST(Paths, ExecutableAndOverride)
{
    // ExeDir ends in '/', so the INI path is built by plain concatenation.
    EXPECT_TRUE(QFileInfo(ExePath()).isExecutable());
    EXPECT_TRUE(ExeDir().endsWith(u'/'));
    EXPECT_EQ(ExeIniPath(), ExeDir() + QFileInfo(ExePath()).completeBaseName() + ".ini");
    // The override gains a trailing '/', and under it the INI name is the fixed Kelvane.ini
    // instead of the executable's base name.
    SetExeDirOverride("/tmp/somewhere");
    EXPECT_EQ(ExeDir(), QStringLiteral("/tmp/somewhere/"));
    EXPECT_EQ(ExeIniPath(), QStringLiteral("/tmp/somewhere/Kelvane.ini"));
    SetExeDirOverride({});
    EXPECT_NE(ExeDir(), QStringLiteral("/tmp/somewhere/"));
}
