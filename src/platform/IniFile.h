#pragma once
// Private-profile INI file, behaving like the Windows profile functions:
// - section and key names compared without case, first match wins;
// - blanks around names and values dropped, one pair of matching quotes around a value removed;
// - text read in code page 1251 unless the file starts with a UTF-16LE byte order mark;
//   new files written in 1251 (a UTF-16LE file is written back as UTF-16LE);
// - a write replaces the key in place, or adds it at the end of its section, or appends a new
//   section at the end of the file; every other line is left as it was;
// - a write that fails throws EIniFileException("Unable to write to <file>").
// Every call opens and reads the file by path; nothing is cached between calls, except inside a
// batch.
//
// The file on disk is only ever replaced whole: the new content goes to a temporary file beside
// it, is synced, and is renamed over the old one. A write the system refuses (no space, no
// permission, an I/O error) leaves the old file as it was; a folder that cannot hold the
// temporary file is a failed write, never a write in place, and so is a file the process may not
// write, even where its folder would take the new one.
//
// A batch (BeginBatch ... Commit) reads the file once, takes any number of writes in memory and
// puts them on disk in one replacement: all of them or, when the commit fails or the object goes
// away without one, none. Reads inside a batch see its writes. A save never starts from a file
// it could not read whole: a file that is there but cannot be opened, or whose read fails
// part-way, is a failed write, and the file stays as it was.
//
// For a long run of reads from one parse of the file, see IniSnapshot.
//
// A UTF-16LE file whose text was knocked out of step by a stray byte is read line by line from
// each line's own start, and the damaged line is written back without that byte at the next
// write, so what it still holds stays readable and later writes land where they are read.
#include "platform/IniReader.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace platform {

class TIniFile final : public IniReader {
public:
    explicit TIniFile(const QString &fileName);
    ~TIniFile() override;
    TIniFile(TIniFile &&) noexcept;
    TIniFile &operator=(TIniFile &&) noexcept;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value); // "1" / "0"
    void WriteDateTime(const QString &section, const QString &key, double value);

    // Starts a batch: the file is read now and the writes that follow stay in memory. Throws the
    // write error when the file is there but cannot be read, or its read fails part-way.
    void BeginBatch();
    // Puts the batch on disk in one replacement and ends it; throws the write error, leaving the
    // file as it was, when that fails. Without a batch it does nothing.
    void Commit();
    bool InBatch() const { return batch_ != nullptr; }

    // How many times this process has set out to replace an INI file on disk, whether or not the
    // replacement then succeeded (for measurements: a save is one write).
    static std::uint64_t CommitCount();

private:
    const Document &Parsed(std::unique_ptr<Document> &fresh) const override;
    [[noreturn]] void Fail() const;
    void Store(const Document &doc) const;

    std::unique_ptr<Document> batch_;
};

} // namespace platform
