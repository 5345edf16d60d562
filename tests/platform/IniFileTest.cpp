#include "platform/IniFile.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "support/QtPrint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::TIniFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Kelvane.ini"));

    void Put(const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Get()
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray Utf16(const QString &s)
    {
        QByteArray out("\xFF\xFE", 2);
        for (QChar c : s) {
            out.append(static_cast<char>(c.unicode() & 0xFF));
            out.append(static_cast<char>(c.unicode() >> 8));
        }
        return out;
    }
};

TEST_F(IniFileTest, ReadsWindowsWrittenFile)
{
    // CRLF, CP1251 Cyrillic, names in another case, blanks and quotes.
    Put(platform::ToAnsi(QStringLiteral("[param1]\r\n"
                                        "  COMPORT  =  Порт не выбран  \r\n"
                                        "t1=250\r\n"
                                        "Quoted=\"  two words  \"\r\n"
                                        "Single='x'\r\n"
                                        "Mixed=\"x'\r\n"
                                        "t1=999\r\n"
                                        "[Other]\r\n"
                                        "t2=5\r\n")));
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Param1", "ComPort", "-"), QStringLiteral("Порт не выбран"));
    EXPECT_EQ(ini.ReadInteger("PARAM1", "T1", 0), 250); // first match wins
    EXPECT_EQ(ini.ReadString("Param1", "Quoted", "-"), QStringLiteral("  two words  "));
    EXPECT_EQ(ini.ReadString("Param1", "Single", "-"), QStringLiteral("x"));
    EXPECT_EQ(ini.ReadString("Param1", "Mixed", "-"), QStringLiteral("\"x'"));
    EXPECT_EQ(ini.ReadInteger("Param1", "t2", 7), 7); // key of another section
    EXPECT_EQ(ini.ReadInteger("other", "t2", 7), 5);
    EXPECT_EQ(ini.ReadString("Missing", "x", "def"), QStringLiteral("def"));
}

TEST_F(IniFileTest, ReadsUtf16FileWithByteOrderMark)
{
    Put(Utf16(QStringLiteral("[Setting]\r\nName=Команда «Юг»\r\nCount=$1F\r\n")));
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("setting", "name", ""), QStringLiteral("Команда «Юг»"));
    EXPECT_EQ(ini.ReadInteger("Setting", "Count", 0), 31);

    ini.WriteString("Setting", "Name", QStringLiteral("Север"));
    ini.WriteInteger("Setting", "New", 3);
    EXPECT_EQ(Get(), Utf16(QStringLiteral("[Setting]\r\nName=Север\r\nCount=$1F\r\nNew=3\r\n")));
}

TEST_F(IniFileTest, IntegersAndBooleans)
{
    Put("[S]\nd=-42\nh1=0x10\nh2=0X1f\nh3=$ff\nbad=12a\nempty=\nspace=1 2\nbig=2147483648\n"
        "min=-2147483648\nhexall=$FFFFFFFF\nyes=5\nno=0\n");
    TIniFile ini(path);
    const struct {
        const char *key;
        int expected;
    } cases[] = {{"d", -42},         {"h1", 16},     {"h2", 31},     {"h3", 255},
                 {"bad", 77},        {"empty", 77},  {"space", 77},  {"big", 77},
                 {"min", INT32_MIN}, {"hexall", -1}, {"missing", 77}};
    for (const auto &c : cases)
        EXPECT_EQ(ini.ReadInteger("S", c.key, 77), c.expected) << c.key;
    EXPECT_TRUE(ini.ReadBool("S", "yes", false));
    EXPECT_FALSE(ini.ReadBool("S", "no", true));
    EXPECT_TRUE(ini.ReadBool("S", "bad", true));
}

TEST_F(IniFileTest, WritesInPlaceAtSectionEndAndNewSectionAtFileEnd)
{
    Put(platform::ToAnsi(QStringLiteral("; комментарий\r\n"
                                        "[A]\r\n"
                                        "x = 1\r\n"
                                        "y=2\r\n"
                                        "\r\n"
                                        "[B]\r\n"
                                        "z=3")));
    TIniFile ini(path);
    ini.WriteString("a", "X", QStringLiteral("Да"));
    ini.WriteInteger("A", "w", 9);
    ini.WriteInteger("B", "q", 4);
    ini.WriteBool("C", "flag", true);
    EXPECT_EQ(Get(), platform::ToAnsi(QStringLiteral("; комментарий\r\n"
                                                     "[A]\r\n"
                                                     "X=Да\r\n"
                                                     "y=2\r\n"
                                                     "w=9\r\n"
                                                     "\r\n"
                                                     "[B]\r\n"
                                                     "z=3\r\n"
                                                     "q=4\r\n"
                                                     "[C]\r\n"
                                                     "flag=1\r\n")));
    EXPECT_EQ(ini.ReadString("A", "x", ""), QStringLiteral("Да"));
}

TEST_F(IniFileTest, NewFileIsCp1251WithCrlf)
{
    TIniFile ini(path);
    ini.WriteString("Param1", "ComPort", QStringLiteral("Порт не выбран"));
    ini.WriteDateTime("Timer", "Time", platform::EncodeTime(0, 12, 34, 0));
    EXPECT_EQ(Get(), platform::ToAnsi(QStringLiteral("[Param1]\r\nComPort=Порт не выбран\r\n"
                                                     "[Timer]\r\nTime=30.12.1899 0:12:34\r\n")));
    EXPECT_DOUBLE_EQ(ini.ReadDateTime("Timer", "Time", -1), platform::EncodeTime(0, 12, 34, 0));
    EXPECT_DOUBLE_EQ(ini.ReadDateTime("Param1", "ComPort", -1), -1);
}

TEST_F(IniFileTest, SectionsAndKeyLists)
{
    Put("[Empty]\n[Full]\nb=1\na=2\n[Full]\nc=3\n");
    TIniFile ini(path);
    EXPECT_FALSE(ini.SectionExists("empty"));
    EXPECT_FALSE(ini.SectionExists("none"));
    EXPECT_TRUE(ini.SectionExists("FULL"));
    EXPECT_EQ(ini.ReadSection("Full"), (QStringList{"b", "a"}));
}

TEST_F(IniFileTest, LongValueIsCut)
{
    const QString longValue(5000, u'x');
    TIniFile ini(path);
    ini.WriteString("S", "k", longValue);
    EXPECT_EQ(ini.ReadString("S", "k", ""), longValue.left(2047));
}

TEST_F(IniFileTest, FailedWriteNamesTheFile)
{
    const QString badPath = dir.filePath(QStringLiteral("no/such/dir/x.ini"));
    TIniFile ini(badPath);
    try {
        ini.WriteString("S", "k", "v");
        FAIL() << "no exception";
    } catch (const platform::EIniFileException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to write to ") + badPath);
    }
    EXPECT_EQ(ini.ReadString("S", "k", "d"), QStringLiteral("d"));
}

} // namespace
