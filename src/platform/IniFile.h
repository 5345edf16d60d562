#pragma once
// Private-profile INI file, behaving like the Windows profile functions:
// - section and key names compared without case, first match wins;
// - blanks around names and values dropped, one pair of matching quotes around a value removed;
// - text read in code page 1251 unless the file starts with a UTF-16LE byte order mark;
//   new files written in 1251 (a UTF-16LE file is written back as UTF-16LE);
// - every write goes to disk at once: the key replaced in place, or added at the end of its
//   section, or a new section appended at the end of the file; every other line is left as it was;
// - a write that fails throws EIniFileException("Unable to write to <file>").
// Every call opens and reads the file by path; nothing is cached between calls.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace platform {

class TIniFile {
public:
    explicit TIniFile(const QString &fileName);

    const QString &FileName() const { return fileName_; }

    // Text value as stored (at most 2047 characters), or def when the key is missing.
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Decimal with optional sign, or hexadecimal after "0x", "0X" or "$"; anything else gives def.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // Read as an integer; non-zero is true.
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    // Date-time in the Russian locale text form ("dd.MM.yyyy H:mm:ss"); anything else gives def.
    double ReadDateTime(const QString &section, const QString &key, double def) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value); // "1" / "0"
    void WriteDateTime(const QString &section, const QString &key, double value);

    // True when the section exists and holds at least one key.
    bool SectionExists(const QString &section) const;
    // Key names of a section, in file order.
    QStringList ReadSection(const QString &section) const;

private:
    QString fileName_;
};

} // namespace platform
