#pragma once
// The benchmarks' figures of their own process: resident memory and processor time.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <sys/resource.h>

namespace bench {

// The resident memory now, in MB (from /proc), or -1.
inline double ResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The highest resident memory so far, in MB.
inline double PeakResidentMb()
{
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// The process's processor time, user and system, of all its threads, in seconds.
inline double ProcessCpuSeconds()
{
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

} // namespace bench
