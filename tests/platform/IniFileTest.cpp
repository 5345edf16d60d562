#include "platform/IniFile.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/IniSnapshot.h"
#include "support/RefusedWrites.h"
#include "support/ShortReads.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using platform::IniSnapshot;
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

// A run of reads from one parse of the file reads what single reads read, writes nothing, and
// a file that cannot be read reads as empty, as it does key by key.
TEST_F(IniFileTest, ASnapshotReadsWhatSingleReadsRead)
{
    Put("[Empty]\n[Full]\nb=1\na= 'x' \n[Full]\nc=3\n");
    const QByteArray before = Get();
    const auto reads = [](const platform::IniReader &ini) {
        return QStringList{ini.ReadString("full", "A", "?"),
                           QString::number(ini.ReadInteger("Full", "b", -1)),
                           ini.ReadString("Full", "c", "?"), QString::number(ini.SectionExists("Empty")),
                           ini.ReadSection("Full").join(',')};
    };
    const IniSnapshot once(path);
    EXPECT_EQ(reads(once), reads(TIniFile(path)));
    EXPECT_EQ(reads(once), (QStringList{"x", "1", "?", "0", "b,a"}));
    EXPECT_EQ(Get(), before);
    // It is the file as it was when the snapshot was made.
    TIniFile(path).WriteString("Full", "a", "y");
    EXPECT_EQ(once.ReadString("Full", "a", "?"), "x");

    // A folder where the file should be: there, and not readable as a file.
    const QString folder = dir.filePath(QStringLiteral("config.ini"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_EQ(IniSnapshot(folder).ReadString("Full", "a", "?"), "?");
}

// The snapshot has no writes at all: nothing written to it can be held back from the file, and
// an empty copy of a file it could not read can never be written over that file.
template <typename T>
concept Writable = requires(T &ini)
{
    ini.WriteString(QString(), QString(), QString());
};
template <typename T>
concept Batched = requires(T &ini)
{
    ini.BeginBatch();
    ini.Commit();
};
static_assert(Writable<TIniFile> && Batched<TIniFile>);
static_assert(!Writable<IniSnapshot> && !Batched<IniSnapshot>);

// Both kinds of save of a file that is there but whose read fails: a save would start from what
// was read of it and write that back, so each is refused like any failed write. The file stays
// the file it was (not replaced), nothing else is left in its folder, and reads find nothing in
// it, as in any file that cannot be read: not even the key Start of section Timer, which a file
// that fails part-way holds in the bytes read before the failure.
void ExpectSavesRefused(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    ASSERT_EQ(::lstat(name.constData(), &before), 0);
    const QString refused = QStringLiteral("Unable to write to ") + path;
    const struct {
        const char *what;
        std::function<void(TIniFile &)> save;
    } saves[] = {
        {"a single write", [](TIniFile &ini) { ini.WriteString("Timer", "Time", "12:34"); }},
        {"a batch",
         [](TIniFile &ini) {
             ini.BeginBatch();
             ini.WriteString("Timer", "Time", "12:34");
             ini.Commit();
         }},
    };
    for (const auto &c : saves) {
        TIniFile ini(path);
        try {
            c.save(ini);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const platform::EIniFileException &e) {
            EXPECT_EQ(e.Message(), refused) << c.what;
        }
        EXPECT_FALSE(ini.InBatch()) << c.what;
        struct stat after {};
        ASSERT_EQ(::lstat(name.constData(), &after), 0) << c.what;
        EXPECT_TRUE(after.st_dev == before.st_dev && after.st_ino == before.st_ino &&
                    after.st_mode == before.st_mode)
            << c.what << ": replaced";
        EXPECT_EQ(QFileInfo(path).dir().entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                  QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(path).fileName()})
            << c.what;
    }
    EXPECT_EQ(TIniFile(path).ReadString("Timer", "Start", "-"), "-");
    EXPECT_EQ(IniSnapshot(path).ReadString("Timer", "Start", "-"), "-");
    EXPECT_FALSE(IniSnapshot(path).SectionExists("Timer"));
}

// The unreadable file is a device that refuses every read (the FUSE device, while nothing is
// mounted through it) standing where the file should be.
TEST_F(IniFileTest, ASaveWhoseReadFailsIsRefused)
{
    struct stat fuse {};
    if (::stat("/dev/fuse", &fuse) != 0 || !S_ISCHR(fuse.st_mode) ||
        ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, fuse.st_rdev) != 0)
        GTEST_SKIP() << "no device node that refuses its reads can be made here";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        f.readAll();
        ASSERT_NE(f.error(), QFileDevice::NoError) << "the device's read does not fail";
    }
    ExpectSavesRefused(path);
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

// ---------------------------------------------------------------------------------------------
// Writes that the system refuses, batches, damaged UTF-16 files.

QByteArray SampleLayout()
{
    QFile f(QStringLiteral(KELVANE_SOURCE_DIR "/resources/config.ini"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void PutBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Every key of the sample layout gets a new value: the editor's save in size.
void RewriteLayout(TIniFile &ini, int stamp)
{
    const QByteArray sample = SampleLayout();
    QString section;
    for (const QByteArray &raw : sample.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith(u'['))
            section = line.mid(1, line.size() - 2);
        else if (line.contains(u'='))
            ini.WriteInteger(section, line.section(u'=', 0, 0), stamp);
    }
}

// What a case returns when the system cannot be made to refuse its write here.
constexpr int kCannotRun = -2;

// Runs `body` in a child process and gives its exit code (-1: killed or not run).
int InChild(const std::function<int()> &body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// In the calling process: a single write and a batch of the layout's size, both of which must
// fail with the error naming the file. 0 when they do.
int BothWritesRefused(const QString &path)
{
    const QString expected = QStringLiteral("Unable to write to ") + path;
    int failures = 0;
    TIniFile ini(path);
    try {
        ini.WriteString(QStringLiteral("Timer"), QStringLiteral("Time"), QStringLiteral("12:34"));
    } catch (const platform::EIniFileException &e) {
        failures += e.Message() == expected ? 1 : 0;
    }
    try {
        ini.BeginBatch();
        RewriteLayout(ini, 777);
        ini.Commit();
    } catch (const platform::EIniFileException &e) {
        failures += e.Message() == expected ? 1 : 0;
    }
    return failures == 2 && !ini.InBatch() ? 0 : 1;
}

// BothWritesRefused for a user without rights of its own (run from root, which can change to
// one), with the file's folder and the file set to these modes; kCannotRun where the tests do
// not run as root. The folder gets its mode back afterwards.
int RefusedToNobody(const QString &path, mode_t dirMode, mode_t fileMode)
{
    if (::geteuid() != 0)
        return kCannotRun;
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    ::chmod(dir.constData(), dirMode);
    ::chmod(QFile::encodeName(path).constData(), fileMode);
    const int rc = InChild([&] { return ::setuid(65534) == 0 ? BothWritesRefused(path) : 2; });
    ::chmod(dir.constData(), 0755);
    return rc;
}

// What a refusing system is made to do, one case per test: a case that cannot be set up here
// (no tmpfs can be mounted, or the tests do not run as root) is reported as skipped.
struct RefusedWrite {
    const char *name;
    bool needsMount;
    // Prepares the folder of `path` (already holding the file) and makes the writes there; the
    // exit code of the check, or kCannotRun.
    std::function<int(testsupport::SmallFileSystem &, const QString &path)> run;
};

// A case prints as its name, so that the name of its test stays the same from build to build.
void PrintTo(const RefusedWrite &c, std::ostream *os)
{
    *os << c.name;
}

const RefusedWrite kRefusedWrites[] = {
    {"NoSpaceLeft", true,
     [](testsupport::SmallFileSystem &fs, const QString &path) {
         fs.Fill();
         return BothWritesRefused(path);
     }},
    {"ReadOnlyFileSystem", true,
     [](testsupport::SmallFileSystem &fs, const QString &path) {
         return fs.MakeReadOnly() ? BothWritesRefused(path) : kCannotRun;
     }},
    {"FileSizeLimit", false,
     [](testsupport::SmallFileSystem &, const QString &path) {
         return InChild([&] {
             testsupport::FileSizeLimit limit(1000);
             return BothWritesRefused(path);
         });
     }},
    // The file may be written but the folder may not: no temporary file can stand beside it,
    // and the file is not written in place either.
    {"FolderNotWritableFileWritable", false,
     [](testsupport::SmallFileSystem &, const QString &path) { return RefusedToNobody(path, 0555, 0666); }},
    // The folder would take a temporary file, but the file itself may not be written: it is not
    // replaced behind its permissions.
    {"FileReadOnlyFolderWritable", false,
     [](testsupport::SmallFileSystem &, const QString &path) { return RefusedToNobody(path, 0777, 0444); }},
};

class IniFileRefused : public ::testing::TestWithParam<RefusedWrite> {};

TEST_P(IniFileRefused, AWriteTheSystemRefusesLeavesTheFileWhole)
{
    const RefusedWrite &c = GetParam();
    const QByteArray layout = SampleLayout();
    ASSERT_GT(layout.size(), 10000);
    testsupport::SmallFileSystem fs;
    QTemporaryDir plain;
    if (c.needsMount && !fs.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString folder = c.needsMount ? fs.Dir() : plain.path();
    const QString path = folder + QStringLiteral("/config.ini");
    PutBytes(path, layout);
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    const int rc = c.run(fs, path);
    if (rc == kCannotRun)
        GTEST_SKIP() << "the system cannot be made to refuse this here (it takes root)";
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(ReadBytes(path) == layout);
    // No temporary file is left behind.
    QStringList after = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    after.removeAll(QStringLiteral(".filler"));
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniFileRefused, ::testing::ValuesIn(kRefusedWrites),
                         [](const ::testing::TestParamInfo<RefusedWrite> &info) {
                             return std::string(info.param.name);
                         });

// A file whose read fails part-way, as a bad sector or a dropped network share makes it fail, or
// ends short of its size, as a file cut while it is read does: what was read before is not the
// file. No save writes it back in place of the whole file, and reads find nothing in it.
TEST_F(IniFileTest, AReadThatFailsPartWayIsAFailedRead)
{
    const QByteArray whole = "[Timer]\r\nStart=1\r\n" + SampleLayout();
    for (const testsupport::ShortReadWay way : testsupport::kShortReadWays) {
        SCOPED_TRACE(testsupport::Name(way));
        Put(whole);
        {
            const testsupport::ShortReads shortReads(path, way);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const qsizetype got = f.readAll().size();
            ASSERT_TRUE(got > 0 && got < whole.size())
                << got << " bytes read: the read does not stop part-way";
            ExpectSavesRefused(path);
        }
        EXPECT_TRUE(Get() == whole);
    }
}

TEST_F(IniFileTest, ABatchLandsAsTheSameWritesOneByOneInOneReplacement)
{
    // A file with keys of other owners around the written ones, in 1251 and in UTF-16.
    const QString text = QStringLiteral("; чужое\r\n[Windwos]\r\nWidth=866\r\n[Timer]\r\nTime=00:00\r\n"
                                        "other=x\r\n\r\n[Param1]\r\nt1=250");
    const QByteArray starts[] = {QByteArray(), platform::ToAnsi(text), Utf16(text)};
    const auto writes = [](TIniFile &ini) {
        ini.WriteString("Timer", "Time", QStringLiteral("12:34"));
        ini.WriteInteger("Timer", "Start", 1);
        ini.WriteString("Windwos", "SkinName", QStringLiteral("Чёрный"));
        ini.WriteInteger("Param1", "t2", 5);
        ini.WriteBool("New", "flag", true);
        ini.WriteInteger("timer", "START", 0);
    };
    for (const QByteArray &start : starts) {
        Put(start);
        TIniFile ini(path);
        writes(ini);
        const QByteArray oneByOne = Get();
        const QStringList timerKeys = ini.ReadSection("Timer");

        Put(start);
        const std::uint64_t commits = TIniFile::CommitCount();
        ini.BeginBatch();
        writes(ini);
        // Reads inside the batch see its writes; the file does not yet.
        EXPECT_EQ(ini.ReadInteger("Param1", "t2", 0), 5);
        EXPECT_EQ(ini.ReadSection("Timer"), timerKeys);
        EXPECT_EQ(Get(), start);
        ini.Commit();
        EXPECT_EQ(TIniFile::CommitCount() - commits, 1u);
        EXPECT_EQ(Get(), oneByOne);
        EXPECT_FALSE(ini.InBatch());
    }

    // A batch that is never committed writes nothing.
    Put(platform::ToAnsi(text));
    {
        TIniFile ini(path);
        ini.BeginBatch();
        writes(ini);
    }
    EXPECT_EQ(Get(), platform::ToAnsi(text));
}

TEST_F(IniFileTest, AFileKilledDuringABatchIsTheOldOrTheNewOne)
{
    const QByteArray old = SampleLayout();
    PutBytes(path, old);
    // The new content, as a completed batch leaves it.
    TIniFile ini(path);
    ini.BeginBatch();
    RewriteLayout(ini, 4321);
    ini.Commit();
    const QByteArray fresh = Get();
    ASSERT_NE(fresh, old);

    std::mt19937 rng(12345);
    int killedMidway = 0;
    for (int i = 0; i < 150; ++i) {
        PutBytes(path, old);
        const pid_t pid = ::fork();
        if (pid == 0) {
            TIniFile child(path);
            child.BeginBatch();
            RewriteLayout(child, 4321);
            child.Commit();
            ::_exit(0);
        }
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 15000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        killedMidway += WIFSIGNALED(status) ? 1 : 0;
        const QByteArray now = Get();
        ASSERT_TRUE(now == old || now == fresh) << "iteration " << i << ": " << now.size() << " bytes";
        // A killed save may leave its temporary file; it is not the INI file.
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
            if (name != QStringLiteral("Kelvane.ini"))
                QFile::remove(dir.filePath(name));
    }
    std::printf("%d of 150 saves killed before they ended\n", killedMidway);
}

TEST_F(IniFileTest, AStrayByteInAUtf16FileIsReadAroundAndDoesNotMakeItGrow)
{
    const QString text = QStringLiteral("[Windwos]\r\nWidth=866\r\nHeight=500\r\nSkinName=Чёрный\r\n"
                                        "[Timer]\r\nTime=01:02\r\nStart=1\r\n[Setting]\r\nTimeOutCnt=60\r\n");
    const QByteArray good = Utf16(text);
    // Each key with the byte spans of its own line and of its section's header.
    struct Key {
        QString section, key, value;
        qsizetype from, to, headerFrom, headerTo;
    };
    std::vector<Key> keys;
    qsizetype offset = 2, headerFrom = 0, headerTo = 0;
    QString section;
    for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype end = offset + 2 * (line.size() + 2);
        if (line.startsWith(u'[')) {
            section = line.mid(1, line.size() - 2);
            headerFrom = offset;
            headerTo = end;
        } else {
            keys.push_back({section, line.section(u'=', 0, 0), line.section(u'=', 1), offset, end, headerFrom,
                            headerTo});
        }
        offset = end;
    }
    for (qsizetype at = 2; at <= good.size(); ++at) {
        for (const char stray : {'\0', 'A', '\xFF', '\n', '\r'}) {
            Put(good.left(at) + stray + good.mid(at));
            TIniFile ini(path);
            // What the stray byte hit may be lost (a header: its keys), nothing else.
            for (const Key &k : keys) {
                const bool hit = (k.from <= at && at <= k.to) || (k.headerFrom <= at && at <= k.headerTo);
                if (!hit) {
                    ASSERT_EQ(ini.ReadString(k.section, k.key, "?"), k.value)
                        << "byte " << int(stray) << " at " << at;
                }
            }
            if (stray != 'A')
                continue;
            // A value written is read back, and saving the same keys again keeps the size.
            const auto save = [&](int n) {
                ini.WriteInteger("Timer", "Start", n);
                ini.WriteString("Timer", "tm1", QStringLiteral("30.12.1899 0:0%1:00").arg(n));
            };
            save(0);
            const qsizetype size = Get().size();
            for (int n = 1; n <= 2; ++n) {
                save(n);
                ASSERT_EQ(ini.ReadInteger("Timer", "Start", -1), n) << "byte at " << at;
                ASSERT_EQ(ini.ReadString("Timer", "tm1", ""), QStringLiteral("30.12.1899 0:0%1:00").arg(n));
            }
            ASSERT_EQ(Get().size(), size) << "byte at " << at;
        }
    }
}

} // namespace
