#pragma once
// An INI file read once, for a long run of reads (a whole layout at start-up): the file is
// parsed when the object is made, and every read looks in that copy instead of reading the file
// again. It has no writes, so nothing can be held back from the file or written over it. A file
// that cannot be read reads as empty, as each single read of TIniFile would.
#include "platform/IniReader.h"

namespace platform {

class IniSnapshot final : public IniReader {
public:
    explicit IniSnapshot(const QString &fileName);
    ~IniSnapshot() override;

private:
    const Document &Parsed(std::unique_ptr<Document> &fresh) const override;

    std::unique_ptr<Document> doc_;
};

} // namespace platform
