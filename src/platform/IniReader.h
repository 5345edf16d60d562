#pragma once
// The reads of a private-profile INI file (see TIniFile for how the file is read and written).
// TIniFile reads the file anew at each call; IniSnapshot reads it once and can only be read.
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

class IniReader {
public:
    virtual ~IniReader();

    const QString &FileName() const { return fileName_; }

    // Text value as stored (at most 2047 characters), or def when the key is missing.
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Decimal with optional sign, or hexadecimal after "0x", "0X" or "$"; anything else gives def.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // Read as an integer; non-zero is true.
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    // Date-time in the Russian locale text form ("dd.MM.yyyy H:mm:ss"); anything else gives def.
    double ReadDateTime(const QString &section, const QString &key, double def) const;

    // True when the section exists and holds at least one key.
    bool SectionExists(const QString &section) const;
    // Key names of a section, in file order.
    QStringList ReadSection(const QString &section) const;

    struct Document;

protected:
    explicit IniReader(const QString &fileName);
    IniReader(IniReader &&) noexcept;
    IniReader &operator=(IniReader &&) noexcept;

    // The parsed file that a read looks in: one kept by the object, or the file parsed now into
    // `fresh`.
    virtual const Document &Parsed(std::unique_ptr<Document> &fresh) const = 0;
    // The file as it is on disk now; a file that cannot be read is an empty one.
    Document LoadNow() const;

private:
    bool Lookup(const QString &section, const QString &key, QString &value) const;

    QString fileName_;
};

} // namespace platform
