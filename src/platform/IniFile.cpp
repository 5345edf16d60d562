#include "platform/IniFile.h"
#include "platform/IniSnapshot.h"

#include "platform/CodePage.h"
#include "platform/Convert.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr qsizetype MaxValueLength = 2047;

std::atomic<std::uint64_t> commits{0};

// One line of the file: its bytes as they stand (terminator included), the bytes before the
// terminator, and what the line is.
struct Line {
    enum Kind { Other, Header, Key };
    QByteArray raw;
    qsizetype contentBytes = 0;
    Kind kind = Other;
    QString name;  // the section of a header, the key of a key line
    QString value; // the value of a key line, blanks dropped
};

bool IsUtf16(const QByteArray &data)
{
    return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0xFF &&
           static_cast<unsigned char>(data[1]) == 0xFE;
}

QString DecodeUtf16(const QByteArray &bytes)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
}

QByteArray EncodeText(const QString &text, bool utf16)
{
    if (!utf16)
        return ToAnsi(text);
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        out.append(static_cast<char>(c.unicode() & 0xFF));
        out.append(static_cast<char>(c.unicode() >> 8));
    }
    return out;
}

// A character that the console's own files hold: printable Latin, Latin-1, Cyrillic, the common
// punctuation and the line ends.
bool Plausible(QChar ch)
{
    const char16_t c = ch.unicode();
    return c == u'\t' || c == u'\r' || c == u'\n' || (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF) ||
           (c >= 0x400 && c <= 0x4FF) || (c >= 0x2010 && c <= 0x206F) || c == 0x2116;
}

// How much a text read from a damaged line looks like the lines of an INI file: its readable
// characters, and far more for each header or key line in it.
int Likeness(const QString &text)
{
    int score = 0;
    for (const QChar c : text)
        score += Plausible(c) ? 1 : 0;
    for (const QString &line : text.split(u'\n')) {
        const QString t = line.trimmed();
        if ((t.startsWith(u'[') && t.endsWith(u']')) || t.indexOf(u'=') > 0)
            score += 1000;
    }
    return score;
}

// The text of a UTF-16 line holding an odd number of bytes: one byte too many sits somewhere in
// it. The byte dropped is the one that leaves the text most like an INI line (the earliest of
// equals); a very long line just loses its last byte.
QString DecodeOddUtf16(const QByteArray &content)
{
    constexpr qsizetype Longest = 1024;
    QByteArray best = content.chopped(1);
    if (content.size() <= Longest) {
        int bestScore = -1;
        for (qsizetype i = 0; i < content.size(); ++i) {
            const QByteArray fixed = QByteArray(content).remove(i, 1);
            const int score = Likeness(DecodeUtf16(fixed));
            if (score > bestScore) {
                bestScore = score;
                best = fixed;
            }
        }
    }
    return DecodeUtf16(best);
}

// The section name of a header line "[name]", or nothing.
bool SectionOf(const QString &text, QString &name)
{
    const QString t = text.trimmed();
    if (!t.startsWith(u'['))
        return false;
    const qsizetype end = t.indexOf(u']');
    name = (end < 0 ? t.mid(1) : t.mid(1, end - 1)).trimmed();
    return true;
}

// The key and value of a key line; a line without '=' is a key with an empty value.
bool KeyOf(const QString &text, QString &key, QString &value)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(u'['))
        return false;
    const qsizetype eq = t.indexOf(u'=');
    key = eq < 0 ? t : t.left(eq).trimmed();
    value = eq < 0 ? QString() : t.mid(eq + 1).trimmed();
    return !key.isEmpty();
}

void Classify(Line &line, const QString &text)
{
    if (SectionOf(text, line.name))
        line.kind = Line::Header;
    else if (KeyOf(text, line.name, line.value))
        line.kind = Line::Key;
    else
        line.kind = Line::Other;
}

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A UTF-16 file is out of step when it holds an odd number of bytes after its byte order mark,
// or when a line break stands at an odd offset.
bool OutOfStep(const QByteArray &data)
{
    if ((data.size() - 2) % 2 != 0)
        return true;
    static const QByteArray crlf("\r\0\n\0", 4);
    for (qsizetype at = data.indexOf(crlf, 2); at >= 0; at = data.indexOf(crlf, at + 1))
        if ((at - 2) % 2 != 0)
            return true;
    return false;
}

} // namespace

// The whole file, line by line, in its own encoding.
struct IniReader::Document {
    bool utf16 = false;
    std::vector<Line> lines;

    static Document Parse(const QByteArray &data);
    void AddLine(const QByteArray &raw);
    bool EndsWithBreak(const Line &line) const;
    QByteArray Encode(const QString &text) const { return EncodeText(text, utf16); }

    struct Place {
        int header = -1;
        int afterLastKey = -1;
        int keyLine = -1; // the first line of the wanted key, when asked for one
    };
    Place Find(const QString &section, const QString *key) const;
    void Set(const QString &section, const QString &key, const QString &value);
    QByteArray Bytes() const;
};

void IniReader::Document::AddLine(const QByteArray &raw)
{
    Line line;
    line.raw = raw;
    const qsizetype unit = utf16 ? 2 : 1;
    // The terminator: the line breaks and carriage returns at the end, whole units from the end.
    qsizetype content = raw.size();
    while (content >= unit && (raw[content - unit] == '\n' || raw[content - unit] == '\r') &&
           (unit == 1 || raw[content - 1] == '\0'))
        content -= unit;
    QString text;
    if (!utf16) {
        text = FromAnsi(raw.left(content));
    } else if (content % 2 == 0) {
        text = DecodeUtf16(raw.left(content));
    } else {
        // Written back without its stray byte; a line break that the byte had hidden parts it
        // into the lines it was.
        QStringList parts = DecodeOddUtf16(raw.left(content)).split(u'\n');
        const QByteArray terminator = raw.mid(content);
        text = parts.takeLast();
        for (const QString &part : parts) {
            Line before;
            const QString bare = part.endsWith(u'\r') ? part.chopped(1) : part;
            before.raw = Encode(part + u'\n');
            before.contentBytes = Encode(bare).size();
            Classify(before, bare);
            lines.push_back(std::move(before));
        }
        const QByteArray fixed = Encode(text);
        line.raw = fixed + terminator;
        content = fixed.size();
    }
    line.contentBytes = content;
    Classify(line, text);
    lines.push_back(std::move(line));
}

IniReader::Document IniReader::Document::Parse(const QByteArray &data)
{
    Document doc;
    doc.utf16 = IsUtf16(data);
    // Every read parses the whole file: its lines are not moved about while the list grows.
    doc.lines.reserve(size_t(data.count('\n')) + 2);
    qsizetype start = 0;
    if (!doc.utf16) {
        for (qsizetype at = data.indexOf('\n'); at >= 0; at = data.indexOf('\n', start)) {
            doc.AddLine(data.mid(start, at + 1 - start));
            start = at + 1;
        }
    } else {
        Line mark; // the byte order mark, kept as its own "line"
        mark.raw = data.left(2);
        doc.lines.push_back(mark);
        start = 2;
        static const QByteArray lf("\n\0", 2);
        // In step, a line break is a whole unit; out of step, each line is read from its own
        // start, up to the first line break at either offset.
        const qsizetype step = OutOfStep(data) ? 1 : 2;
        for (qsizetype at = start; at + 1 < data.size(); at += step) {
            if (data[at] == '\n' && data[at + 1] == '\0') {
                doc.AddLine(data.mid(start, at + 2 - start));
                start = at + 2;
                at = start - step;
            }
        }
    }
    if (start < data.size())
        doc.AddLine(data.mid(start));
    return doc;
}

bool IniReader::Document::EndsWithBreak(const Line &line) const
{
    return line.raw.endsWith(utf16 ? QByteArray("\n\0", 2) : QByteArray("\n"));
}

IniReader::Document::Place IniReader::Document::Find(const QString &section, const QString *key) const
{
    Place place;
    bool inside = false;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const Line &line = lines[i];
        if (line.kind == Line::Header) {
            if (inside)
                break;
            if (SameName(line.name, section)) {
                inside = true;
                place.header = i;
                place.afterLastKey = i + 1;
            }
        } else if (inside && line.kind == Line::Key) {
            place.afterLastKey = i + 1;
            if (key && place.keyLine < 0 && SameName(line.name, *key))
                place.keyLine = i;
        }
    }
    return place;
}

void IniReader::Document::Set(const QString &section, const QString &key, const QString &value)
{
    const QByteArray crlf = Encode(QStringLiteral("\r\n"));
    const QString text = key + u'=' + value;
    const Place place = Find(section, &key);
    if (place.keyLine >= 0) {
        // Keep the line's own terminator.
        Line &line = lines[place.keyLine];
        const QByteArray content = Encode(text);
        line.raw = content + line.raw.mid(line.contentBytes);
        line.contentBytes = content.size();
        Classify(line, text);
        return;
    }
    // The line before the insertion point must end with a line break.
    const int at = place.header >= 0 ? place.afterLastKey : static_cast<int>(lines.size());
    if (at > 0) {
        Line &prev = lines[at - 1];
        const bool isMark = utf16 && at == 1;
        if (!isMark && !EndsWithBreak(prev))
            prev.raw += crlf;
    }
    std::vector<Line> added;
    const auto add = [&](const QString &t) {
        Line line;
        line.raw = Encode(t);
        line.contentBytes = line.raw.size();
        line.raw += crlf;
        Classify(line, t);
        added.push_back(std::move(line));
    };
    if (place.header < 0)
        add(u'[' + section + u']');
    add(text);
    lines.insert(lines.begin() + at, added.begin(), added.end());
}

QByteArray IniReader::Document::Bytes() const
{
    QByteArray out;
    for (const Line &line : lines)
        out += line.raw;
    return out;
}

namespace {

// The whole file; false when it cannot be opened or any of its reads fails, part-way included,
// or when it ends short of the size the system gives for it. Every read is checked here:
// QFile::readAll() hands back the bytes it has when a later read fails, and reports no error.
bool ReadFile(const QString &fileName, QByteArray &data)
{
    data.clear();
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    const qsizetype size = ok && info.st_size > 0 ? qsizetype(info.st_size) : 0;
    constexpr qsizetype Chunk = 64 * 1024;
    qsizetype got = 0;
    data.resize(size + 1); // a byte more than the file: room for the read that finds its end
    while (ok) {
        if (got == data.size())
            data.resize(got + Chunk);
        const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0 && got >= size;
            break;
        }
        got += n;
    }
    ::close(fd);
    data.resize(ok ? got : 0);
    return ok;
}

bool WriteAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

// Replaces the file with `bytes`: a temporary file beside it, written, synced and renamed over
// it. Any step that fails removes the temporary file and leaves the old file as it was.
bool ReplaceFile(const QString &fileName, const QByteArray &bytes)
{
    ++commits;
    QString target = fileName;
    const QFileInfo info(fileName);
    if (info.isSymLink() && !info.canonicalFilePath().isEmpty())
        target = info.canonicalFilePath(); // the file the link points at is replaced, not the link
    const QByteArray path = QFile::encodeName(target);
    struct stat old {};
    const bool existed = ::stat(path.constData(), &old) == 0;
    // A file the process may not write is not replaced behind its permissions, although the
    // folder would take the new one.
    if (existed && ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0)
        return false;

    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = path + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false; // the folder cannot hold it: nothing is written in place
    }
    if (fd < 0)
        return false;
    if (existed) {
        (void)::fchown(fd, old.st_uid, old.st_gid); // kept where the process may do so
        (void)::fchmod(fd, old.st_mode & 07777);
    }
    bool ok = WriteAll(fd, bytes) && ::fdatasync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.constData(), path.constData()) == 0;
    if (!ok) {
        ::unlink(temp.constData());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

QString Unquoted(QString value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    value.truncate(MaxValueLength);
    return value;
}

} // namespace

IniReader::IniReader(const QString &fileName) : fileName_(fileName) {}
IniReader::~IniReader() = default;
IniReader::IniReader(IniReader &&) noexcept = default;
IniReader &IniReader::operator=(IniReader &&) noexcept = default;

IniReader::Document IniReader::LoadNow() const
{
    QByteArray data;
    if (!ReadFile(fileName_, data))
        return Document{};
    return Document::Parse(data);
}

IniSnapshot::IniSnapshot(const QString &fileName)
    : IniReader(fileName), doc_(std::make_unique<Document>(LoadNow()))
{
}
IniSnapshot::~IniSnapshot() = default;

const IniReader::Document &IniSnapshot::Parsed(std::unique_ptr<Document> &) const
{
    return *doc_;
}

TIniFile::TIniFile(const QString &fileName) : IniReader(fileName) {}
TIniFile::~TIniFile() = default;
TIniFile::TIniFile(TIniFile &&) noexcept = default;
TIniFile &TIniFile::operator=(TIniFile &&) noexcept = default;

const IniReader::Document &TIniFile::Parsed(std::unique_ptr<Document> &fresh) const
{
    if (batch_)
        return *batch_;
    fresh = std::make_unique<Document>(LoadNow());
    return *fresh;
}

std::uint64_t TIniFile::CommitCount()
{
    return commits.load();
}

void TIniFile::Fail() const
{
    throw EIniFileException(QStringLiteral("Unable to write to %1").arg(FileName()));
}

void TIniFile::Store(const Document &doc) const
{
    if (!ReplaceFile(FileName(), doc.Bytes()))
        Fail();
}

void TIniFile::BeginBatch()
{
    if (batch_)
        return;
    QByteArray data;
    // A file that is there but cannot be read whole is not overwritten with what was read of it.
    if (!ReadFile(FileName(), data) && QFile::exists(FileName()))
        Fail();
    batch_ = std::make_unique<Document>(Document::Parse(data));
}

void TIniFile::Commit()
{
    if (!batch_)
        return;
    const std::unique_ptr<Document> doc = std::move(batch_);
    Store(*doc);
}

bool IniReader::Lookup(const QString &section, const QString &key, QString &value) const
{
    std::unique_ptr<Document> fresh;
    const Document &doc = Parsed(fresh);
    const Document::Place place = doc.Find(section, &key);
    if (place.keyLine < 0)
        return false;
    value = Unquoted(doc.lines[place.keyLine].value);
    return true;
}

QString IniReader::ReadString(const QString &section, const QString &key, const QString &def) const
{
    QString value;
    return Lookup(section, key, value) ? value : def;
}

int IniReader::ReadInteger(const QString &section, const QString &key, int def) const
{
    QString value;
    return Lookup(section, key, value) ? TryStrToInt(value).value_or(def) : def;
}

bool IniReader::ReadBool(const QString &section, const QString &key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double IniReader::ReadDateTime(const QString &section, const QString &key, double def) const
{
    QString value;
    double t = 0;
    return Lookup(section, key, value) && TryStrToDateTime(value, t) ? t : def;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    if (batch_) {
        batch_->Set(section, key, value);
        return;
    }
    BeginBatch();
    batch_->Set(section, key, value);
    Commit();
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteDateTime(const QString &section, const QString &key, double value)
{
    WriteString(section, key, DateTimeToStr(value));
}

bool IniReader::SectionExists(const QString &section) const
{
    return !ReadSection(section).isEmpty();
}

QStringList IniReader::ReadSection(const QString &section) const
{
    std::unique_ptr<Document> fresh;
    const Document &doc = Parsed(fresh);
    const Document::Place place = doc.Find(section, nullptr);
    QStringList keys;
    if (place.header < 0)
        return keys;
    for (int i = place.header + 1; i < place.afterLastKey; ++i)
        if (doc.lines[i].kind == Line::Key)
            keys << doc.lines[i].name;
    return keys;
}

} // namespace platform
