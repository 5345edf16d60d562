#pragma once
// Reads that fail part-way through one file, as a bad sector or a dropped network share makes
// them fail: a read at the start of the file gets at most 16 bytes, every read further on fails
// with EIO (the library built from tests/preload/ShortRead.cpp).
// - ShortReads: in a test program linked with the library, for as long as the object lives;
// - Library() with the variable Variable() naming the file: for a program started with the
//   library in LD_PRELOAD.
#include <QFile>
#include <QString>

extern "C" void KelvaneShortRead(const char *path);

namespace testsupport {

class ShortReads {
public:
    explicit ShortReads(const QString &path) { KelvaneShortRead(QFile::encodeName(path).constData()); }
    ~ShortReads() { KelvaneShortRead(nullptr); }
    ShortReads(const ShortReads &) = delete;
    ShortReads &operator=(const ShortReads &) = delete;

    static QString Library() { return QStringLiteral(KELVANE_SHORT_READ_LIBRARY); }
    static QString Variable() { return QStringLiteral("KELVANE_SHORT_READ"); }
};

} // namespace testsupport
