// A read() that stops part-way through one file, in one of two ways: as a bad sector or a
// dropped network share makes it fail (every read further on fails with EIO), or as a file cut
// while it is read ends (every read further on finds the end of the file, short of the size the
// system gave for it). Either way a read at the start of the file returns at most 16 bytes.
// Every other read goes to the system unchanged.
//
// The file is named by KELVANE_SHORT_READ in the environment when the library is preloaded into
// a program (LD_PRELOAD), with KELVANE_SHORT_READ_ENDS_EARLY set (to anything) for the early end;
// or by KelvaneShortRead() in a test program linked with it (nullptr: no file). The file is
// found by its path at each read, so a file put in its place is met too.
//
// Built without _FORTIFY_SOURCE, whose inline read() would stand in the way of this one.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr size_t kFirstBytes = 16;

std::mutex lock;
std::string target; // under lock
std::atomic<bool> armed{false};
std::atomic<bool> endsEarly{false};

void Aim(const char *path, bool early)
{
    const std::lock_guard<std::mutex> hold(lock);
    target = path ? path : "";
    endsEarly.store(early);
    armed.store(!target.empty());
}

// Whether `fd` is open on the file named now.
bool OnTarget(int fd)
{
    struct stat file {};
    struct stat named {};
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode))
        return false;
    const std::lock_guard<std::mutex> hold(lock);
    return !target.empty() && ::stat(target.c_str(), &named) == 0 && named.st_dev == file.st_dev &&
           named.st_ino == file.st_ino;
}

const struct FromEnvironment {
    FromEnvironment()
    {
        if (const char *path = std::getenv("KELVANE_SHORT_READ"))
            Aim(path, std::getenv("KELVANE_SHORT_READ_ENDS_EARLY") != nullptr);
    }
} fromEnvironment;

} // namespace

extern "C" {

__attribute__((visibility("default"))) void KelvaneShortRead(const char *path, bool early)
{
    Aim(path, early);
}

__attribute__((visibility("default"))) ssize_t read(int fd, void *buf, size_t count)
{
    if (armed.load() && OnTarget(fd)) {
        if (::lseek(fd, 0, SEEK_CUR) != 0) {
            if (endsEarly.load())
                return 0;
            errno = EIO;
            return -1;
        }
        count = std::min(count, kFirstBytes);
    }
    return ssize_t(::syscall(SYS_read, fd, buf, count));
}

} // extern "C"
