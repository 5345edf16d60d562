#pragma once
// Reads that stop part-way through one file (the library built from tests/preload/ShortRead.cpp):
// a read at the start of the file gets at most 16 bytes, and every read further on either fails
// with EIO, as a bad sector or a dropped network share makes it fail, or finds the end of the
// file short of its size, as a file cut while it is read does.
// - ShortReads: in a test program linked with the library, for as long as the object lives;
// - Library() with the variable Variable() naming the file (and EndsEarlyVariable() set for the
//   early end): for a program started with the library in LD_PRELOAD.
#include <QFile>
#include <QString>

extern "C" void KelvaneShortRead(const char *path, bool endsEarly);

namespace testsupport {

enum class ShortReadWay { FailsWithError, EndsEarly };

// The two ways, for a table of cases.
inline constexpr ShortReadWay kShortReadWays[] = {ShortReadWay::FailsWithError, ShortReadWay::EndsEarly};

inline const char *Name(ShortReadWay way)
{
    return way == ShortReadWay::EndsEarly ? "the file ends early" : "a read fails with EIO";
}

class ShortReads {
public:
    explicit ShortReads(const QString &path, ShortReadWay way = ShortReadWay::FailsWithError)
    {
        KelvaneShortRead(QFile::encodeName(path).constData(), way == ShortReadWay::EndsEarly);
    }
    ~ShortReads() { KelvaneShortRead(nullptr, false); }
    ShortReads(const ShortReads &) = delete;
    ShortReads &operator=(const ShortReads &) = delete;

    static QString Library() { return QStringLiteral(KELVANE_SHORT_READ_LIBRARY); }
    static QString Variable() { return QStringLiteral("KELVANE_SHORT_READ"); }
    static QString EndsEarlyVariable() { return QStringLiteral("KELVANE_SHORT_READ_ENDS_EARLY"); }
};

} // namespace testsupport
