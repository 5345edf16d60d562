/*
 * Drives a POSIX terminal device as a serial link. Open takes the device exclusively by path,
 * BuildCommDCB turns a mode string into TSerialSettings, SetState applies those settings in raw
 * mode, and GetState maps the current termios back into them. Write and Read loop over
 * non-blocking I/O and wait in PollWait until the deadlines set through SetTimeouts run out,
 * following the interval, multiplier and constant rules of TCommTimeouts. A failed call stores its
 * reason in failure_, which WriteByte and ReceiveAnswer pass to LogDropped before reporting a
 * plain failure to the link. fd_ is -1 while the port is closed.
 */
#include "platform/TSerialPort.h"
#include "platform/DroppedErrors.h"
#include "platform/PollWait.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
// All bits set; in the read time-outs this value selects the immediate and first-byte special
// cases.
constexpr uint32_t MaxDword = 0xFFFFFFFFu;

struct RateEntry {
    uint32_t baud;
    speed_t speed;
};
// Only these rates map to termios speed constants. SetState refuses any other baud, and GetState
// leaves baud unchanged for a speed not listed here.
constexpr RateEntry Rates[] = {{110, B110},       {300, B300},      {600, B600},       {1200, B1200},
                               {2400, B2400},     {4800, B4800},    {9600, B9600},     {19200, B19200},
                               {38400, B38400},   {57600, B57600},  {115200, B115200}, {230400, B230400},
                               {460800, B460800}, {921600, B921600}};

// A deadline ms milliseconds ahead on the monotonic clock; with 0 the deadline is simply now.
Clock::time_point After(uint64_t ms)
{
    return Clock::now() + std::chrono::milliseconds(ms);
}

} // namespace

TSerialPort::~TSerialPort()
{
    Close();
}

QString TSerialPort::DevicePath(const QString &name)
{
    // For example, "ttyUSB0" becomes "/dev/ttyUSB0", while "/dev/ttyS1" is kept as given.
    return name.startsWith(u'/') ? name : QStringLiteral("/dev/") + name;
}

bool TSerialPort::Open(const QString &name)
{
    Close();
    const QByteArray path = QFile::encodeName(DevicePath(name));
    // O_NONBLOCK keeps open from waiting on the modem lines and lets Read and Write do their own
    // waiting with poll; O_NOCTTY keeps the port from becoming the process's controlling terminal.
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Exclusive like a Windows port: the terminal refuses other openers, and the lock stops
    // those that the terminal lets through (a privileged process).
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // A terminal that refuses exclusive use fails the open like a port held by another program.
    if (::isatty(fd) && ::ioctl(fd, TIOCEXCL) != 0) {
        ::close(fd);
        return false;
    }
    // fd_ is set only after every check has passed, so a failed Open leaves the object closed,
    // since Close already ran.
    fd_ = fd;
    return true;
}

void TSerialPort::Close()
{
    if (fd_ < 0)
        return;
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
}

bool TSerialPort::GetState(TSerialSettings &s) const
{
    termios t{};
    if (fd_ < 0 || ::tcgetattr(fd_, &t) != 0)
        return false;
    const speed_t speed = ::cfgetospeed(&t);
    // There is no break, so the last match wins; a speed outside the table leaves s.baud as the
    // caller had it.
    for (const auto &r : Rates)
        if (r.speed == speed)
            s.baud = r.baud;
    // Mark and space parity cannot be read back: without PARENB the parity reads as N, and with it
    // as O or E.
    s.parity = !(t.c_cflag & PARENB) ? 'N' : (t.c_cflag & PARODD) ? 'O' : 'E';
    switch (t.c_cflag & CSIZE) {
    case CS5:
        s.dataBits = 5;
        break;
    case CS6:
        s.dataBits = 6;
        break;
    case CS7:
        s.dataBits = 7;
        break;
    default:
        s.dataBits = 8;
        break;
    }
    // Uses the TSerialSettings coding, where 2 means two stop bits and 0 means one; 1.5 never
    // comes back from here.
    s.stopBits = (t.c_cflag & CSTOPB) ? 2 : 0;
    s.outX = (t.c_iflag & IXON) != 0;
    s.outCts = (t.c_cflag & CRTSCTS) != 0;
    return true;
}

bool TSerialPort::BuildCommDCB(const QByteArray &mode, TSerialSettings &s)
{
    // Works on a copy so that any failing word leaves s untouched.
    TSerialSettings r = s;
    // simplified() trims the ends and squeezes runs of whitespace to one space, so "baud=9600
    // parity=N " gives two words; an empty mode gives one empty word, which is skipped.
    const QList<QByteArray> words = mode.simplified().split(' ');
    for (const QByteArray &word : words) {
        if (word.isEmpty())
            continue;
        const qsizetype eq = word.indexOf('=');
        // A word without "=" (index -1), or one starting with it (index 0), has no key and fails
        // the whole string.
        if (eq <= 0)
            return false;
        // Keys are case-insensitive. Values are compared exactly as given, except parity, which is
        // uppercased first.
        const QByteArray key = word.left(eq).toLower();
        const QByteArray value = word.mid(eq + 1);
        bool ok = false;
        if (key == "baud") {
            const uint v = value.toUInt(&ok);
            if (!ok || v == 0)
                return false;
            r.baud = v;
        } else if (key == "parity") {
            const QByteArray p = value.toUpper();
            // Accepts exactly one of N, E, O, M or S. M and S pass here, but SetState later
            // refuses them.
            if (p.size() != 1 || !QByteArray("NEOMS").contains(p[0]))
                return false;
            r.parity = p[0];
        } else if (key == "data") {
            const int v = value.toInt(&ok);
            if (!ok || v < 5 || v > 8)
                return false;
            r.dataBits = v;
        } else if (key == "stop") {
            if (value == "1")
                r.stopBits = 0;
            else if (value == "1.5")
                r.stopBits = 1;
            else if (value == "2")
                r.stopBits = 2;
            else
                return false;
        } else {
            return false;
        }
    }
    // Any accepted mode string, even an empty one, turns both flow controls off.
    r.outX = false;
    r.outCts = false;
    s = r;
    return true;
}

bool TSerialPort::SetState(const TSerialSettings &s)
{
    termios t{};
    if (fd_ < 0 || ::tcgetattr(fd_, &t) != 0)
        return false;
    speed_t speed = 0;
    bool known = false;
    // The rate must appear in Rates; for example, 14400 leaves known false, and SetState fails
    // before touching the port.
    for (const auto &r : Rates)
        if (r.baud == s.baud) {
            speed = r.speed;
            known = true;
        }
    // Mark and space parity and 1.5 stop bits have no form on this line discipline.
    if (!known || s.stopBits == 1 || s.parity == 'M' || s.parity == 'S')
        return false;
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem control lines, and CREAD turns the receiver on.
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag |= s.dataBits == 5 ? CS5 : s.dataBits == 6 ? CS6 : s.dataBits == 7 ? CS7 : CS8;
    if (s.parity != 'N')
        t.c_cflag |= PARENB | (s.parity == 'O' ? PARODD : 0);
    if (s.stopBits == 2)
        t.c_cflag |= CSTOPB;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (s.outX)
        t.c_iflag |= IXON | IXOFF;
    if (s.outCts)
        t.c_cflag |= CRTSCTS;
    // With VMIN and VTIME both 0, read returns at once with whatever is buffered, so all waiting
    // happens in poll.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return ::tcsetattr(fd_, TCSANOW, &t) == 0;
}

bool TSerialPort::Write(const uint8_t *data, int count, int &written)
{
    written = 0;
    if (fd_ < 0)
        return Failed(EBADF);
    // The write limit is the multiplier per byte plus the constant; for example, 10 and 100 for 50
    // bytes gives 600 ms. The 64-bit product cannot overflow, and a total of 0 means no limit.
    const uint64_t total = uint64_t(timeouts_.WriteTotalTimeoutMultiplier) * uint64_t(count) +
                           timeouts_.WriteTotalTimeoutConstant;
    const bool limited = total != 0;
    const auto deadline = After(total);
    while (written < count) {
        const ssize_t r = ::write(fd_, data + written, static_cast<size_t>(count - written));
        if (r > 0) {
            written += static_cast<int>(r);
            continue;
        }
        // EAGAIN (output buffer full) and EINTR are not failures; the loop waits for room and
        // writes again.
        if (r < 0 && errno != EAGAIN && errno != EINTR)
            return Failed(errno);
        // The wait is the milliseconds left to the deadline, or -1 for no limit.
        const int ready = PollWait(fd_, POLLOUT, limited ? MsUntil(deadline) : -1);
        if (ready < 0 || (ready & (POLLERR | POLLNVAL)))
            return ready < 0 ? Failed(errno) : FailedLine(ready);
        if (ready == 0)
            return true; // the time-out ran out: not a failure
    }
    return true;
}

bool TSerialPort::Read(uint8_t *data, int count, int &got)
{
    got = 0;
    if (fd_ < 0)
        return Failed(EBADF);
    if (count <= 0)
        return true;
    const TCommTimeouts &t = timeouts_;
    // Special cases of the interval time-out set to its largest value.
    const bool immediate = t.ReadIntervalTimeout == MaxDword && t.ReadTotalTimeoutMultiplier == 0 &&
                           t.ReadTotalTimeoutConstant == 0;
    // First-byte mode applies when the interval and the multiplier are both all-ones and the
    // constant lies strictly between 0 and all-ones. Read then waits up to the constant and
    // returns as soon as any bytes arrive.
    const bool firstByte = t.ReadIntervalTimeout == MaxDword && t.ReadTotalTimeoutMultiplier == MaxDword &&
                           t.ReadTotalTimeoutConstant != 0 && t.ReadTotalTimeoutConstant != MaxDword;
    // For example, multiplier 2, constant 50 and count 10 give 70 ms; first-byte mode uses the
    // constant alone.
    uint64_t total = uint64_t(t.ReadTotalTimeoutMultiplier) * uint64_t(count) + t.ReadTotalTimeoutConstant;
    if (firstByte)
        total = t.ReadTotalTimeoutConstant;
    // With every read time-out at 0, limited is false, and Read waits until count bytes have
    // arrived.
    const bool limited = immediate || total != 0;
    // Immediate mode's deadline is already reached, so the first empty read leads straight to a
    // return with what was found.
    const auto totalDeadline = immediate ? Clock::now() : After(total);
    // The interval limit runs only between bytes: it starts after the first chunk arrives and
    // restarts with each later chunk.
    const bool useInterval = !immediate && !firstByte && t.ReadIntervalTimeout != 0;
    Clock::time_point intervalDeadline{};

    for (;;) {
        const ssize_t r = ::read(fd_, data + got, static_cast<size_t>(count - got));
        if (r > 0) {
            got += static_cast<int>(r);
            if (got == count || firstByte)
                return true;
            if (useInterval)
                intervalDeadline = After(t.ReadIntervalTimeout);
            continue;
        }
        // A raw terminal says "nothing yet" by 0 or EAGAIN; a line whose far end is gone by EIO.
        if (r < 0 && errno != EAGAIN && errno != EINTR)
            return Failed(errno);
        int timeout = limited ? MsUntil(totalDeadline) : -1;
        // Once bytes have come, the wait ends at whichever deadline is nearer, the total or the
        // interval; with no total limit, the interval alone decides.
        if (useInterval && got > 0) {
            const int interval = MsUntil(intervalDeadline);
            timeout = timeout < 0 ? interval : std::min(timeout, interval);
        }
        // A spent deadline ends the read successfully with the bytes got so far. With no limit and
        // nothing read, timeout stays -1, so this branch is not taken.
        if (timeout == 0 && (limited || got > 0))
            return true;
        const int ready = PollWait(fd_, POLLIN, timeout);
        // Unlike Write, a hang-up also fails a read.
        if (ready < 0 || (ready & (POLLHUP | POLLERR | POLLNVAL)))
            return ready < 0 ? Failed(errno) : FailedLine(ready);
        if (ready == 0)
            return true;
    }
}

bool TSerialPort::Failed(int error)
{
    // strerror gives the system's text for the error code, decoded from the local 8-bit encoding.
    failure_ = QString::fromLocal8Bit(std::strerror(error));
    return false;
}

bool TSerialPort::FailedLine(int events)
{
    failure_ = (events & POLLHUP) ? QStringLiteral("the line was hung up")
                                  : QStringLiteral("the line reported an error");
    return false;
}

bool TSerialPort::WriteByte(uint8_t b)
{
    int written = 0;
    if (Write(&b, 1, written))
        return true;
    // The link latches the failure and says nothing: the reason goes to the log, once a minute,
    // not once a byte.
    LogDropped("the serial write of the board link", failure_);
    return false;
}

int TSerialPort::ReceiveAnswer(uint8_t *buf, int n)
{
    int first = 0;
    int more = 0;
    // Waits for one byte under the time-outs, and only if one came reads up to n more after it.
    // buf must therefore hold n + 1 bytes.
    if (!Read(buf, 1, first) || (first > 0 && !Read(buf + 1, n, more))) {
        // A failed receive reads as no answer; the reason goes to the log.
        LogDropped("the serial read of the board link", failure_);
        return 0;
    }
    // Returns 0 when the first byte did not arrive; otherwise the first byte plus the rest, for
    // example 1 + 4 = 5.
    return first == 0 ? 0 : 1 + more;
}

} // namespace platform
