#include "platform/IniFile.h"

#include "platform/CodePage.h"
#include "platform/Convert.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"

#include <QFile>
#include <QSaveFile>
#include <vector>

namespace platform {

namespace {

constexpr qsizetype MaxValueLength = 2047;

// One line of the file: its bytes as they stand (terminator included) and its text.
struct Line {
    QByteArray raw;
    QString text;
};

// The whole file, line by line, in its own encoding.
struct Document {
    bool utf16 = false;
    std::vector<Line> lines;
};

bool IsUtf16(const QByteArray &data)
{
    return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0xFF &&
           static_cast<unsigned char>(data[1]) == 0xFE;
}

QString DecodeText(const QByteArray &raw, bool utf16)
{
    QString t;
    if (utf16)
        t = QString::fromUtf16(reinterpret_cast<const char16_t *>(raw.constData()), raw.size() / 2);
    else
        t = FromAnsi(raw);
    while (t.endsWith(u'\n') || t.endsWith(u'\r'))
        t.chop(1);
    return t;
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

Document Parse(const QByteArray &data)
{
    Document doc;
    doc.utf16 = IsUtf16(data);
    const qsizetype unit = doc.utf16 ? 2 : 1;
    qsizetype pos = doc.utf16 ? 2 : 0;
    if (doc.utf16)
        doc.lines.push_back(Line{data.left(2), QString()}); // the byte order mark, kept as its own "line"
    qsizetype start = pos;
    // A trailing odd byte of a UTF-16 file cannot be a character; it is kept with the last line.
    for (; pos + unit <= data.size(); pos += unit) {
        if (data[pos] == '\n' && (unit == 1 || data[pos + 1] == '\0')) {
            const QByteArray raw = data.mid(start, pos + unit - start);
            doc.lines.push_back(Line{raw, DecodeText(raw, doc.utf16)});
            start = pos + unit;
        }
    }
    if (start < data.size()) {
        const QByteArray raw = data.mid(start);
        doc.lines.push_back(Line{raw, DecodeText(raw, doc.utf16)});
    }
    return doc;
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

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a section lies: its header line and the line after its last key (-1: not found).
struct SectionPlace {
    int header = -1;
    int afterLastKey = -1;
    int keyLine = -1; // the first line of the wanted key, when asked for one
};

SectionPlace Find(const Document &doc, const QString &section, const QString *key)
{
    SectionPlace place;
    bool inside = false;
    for (int i = 0; i < static_cast<int>(doc.lines.size()); ++i) {
        const QString &text = doc.lines[i].text;
        QString name, k, v;
        if (SectionOf(text, name)) {
            if (inside)
                break;
            if (SameName(name, section)) {
                inside = true;
                place.header = i;
                place.afterLastKey = i + 1;
            }
        } else if (inside && KeyOf(text, k, v)) {
            place.afterLastKey = i + 1;
            if (key && place.keyLine < 0 && SameName(k, *key))
                place.keyLine = i;
        }
    }
    return place;
}

bool ReadFile(const QString &fileName, QByteArray &data)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    data = f.readAll();
    return true;
}

Document Load(const QString &fileName)
{
    QByteArray data;
    if (!ReadFile(fileName, data))
        return Document{};
    return Parse(data);
}

bool ValueOf(const QString &fileName, const QString &section, const QString &key, QString &value)
{
    const Document doc = Load(fileName);
    const SectionPlace place = Find(doc, section, &key);
    if (place.keyLine < 0)
        return false;
    QString k;
    KeyOf(doc.lines[place.keyLine].text, k, value);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    value.truncate(MaxValueLength);
    return true;
}

} // namespace

TIniFile::TIniFile(const QString &fileName) : fileName_(fileName) {}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    QString value;
    return ValueOf(fileName_, section, key, value) ? value : def;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    QString value;
    if (!ValueOf(fileName_, section, key, value))
        return def;
    return TryStrToInt(value).value_or(def);
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadDateTime(const QString &section, const QString &key, double def) const
{
    QString value;
    double t = 0;
    if (ValueOf(fileName_, section, key, value) && TryStrToDateTime(value, t))
        return t;
    return def;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const auto fail = [this] {
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(fileName_));
    };
    QByteArray data;
    // A file that is there but cannot be read is not overwritten with a new one.
    if (!ReadFile(fileName_, data) && QFile::exists(fileName_))
        fail();
    Document doc = Parse(data);
    const bool utf16 = doc.utf16;
    const QByteArray crlf = EncodeText(QStringLiteral("\r\n"), utf16);
    const QByteArray newLine = EncodeText(key + u'=' + value, utf16);

    const SectionPlace place = Find(doc, section, &key);
    if (place.keyLine >= 0) {
        // Keep the line's own terminator: the bytes after its text.
        Line &line = doc.lines[place.keyLine];
        const QByteArray terminator = line.raw.mid(line.text.size() * (utf16 ? 2 : 1));
        line.raw = newLine + terminator;
    } else {
        // The line before the insertion point must end with a line break.
        const int at = place.header >= 0 ? place.afterLastKey : static_cast<int>(doc.lines.size());
        if (at > 0) {
            Line &prev = doc.lines[at - 1];
            const bool isMark = utf16 && at == 1;
            if (!isMark && !prev.raw.endsWith(utf16 ? QByteArray("\n\0", 2) : QByteArray("\n")))
                prev.raw += crlf;
        }
        std::vector<Line> added;
        if (place.header < 0)
            added.push_back(Line{EncodeText(u'[' + section + u']', utf16) + crlf, QString()});
        added.push_back(Line{newLine + crlf, QString()});
        doc.lines.insert(doc.lines.begin() + at, added.begin(), added.end());
    }

    QByteArray out;
    for (const Line &line : doc.lines)
        out += line.raw;
    QSaveFile f(fileName_);
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit())
        fail();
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

bool TIniFile::SectionExists(const QString &section) const
{
    return !ReadSection(section).isEmpty();
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    const Document doc = Load(fileName_);
    const SectionPlace place = Find(doc, section, nullptr);
    QStringList keys;
    if (place.header < 0)
        return keys;
    for (int i = place.header + 1; i < place.afterLastKey; ++i) {
        QString k, v;
        if (KeyOf(doc.lines[i].text, k, v))
            keys << k;
    }
    return keys;
}

} // namespace platform
