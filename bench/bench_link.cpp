// Throughput of the board link: a stream of board-sized frames (a register write to a full
// board, 56 bytes) through the link object into a pseudo-terminal, one write call per byte as
// the link always writes. A reader on the far end drains the line. Prints bytes per second
// (real time) and the writing thread's CPU time per byte; the line itself carries 960 bytes
// per second at 9600 baud, and the link should manage at least 100 times that.
#include "link/LinkFrame.h"
#include "link/thUser.h"
#include "support/LinkIni.h"
#include "support/PtyPeer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int FrameBytes = 56;
constexpr double LineBytesPerSecond = 960.0;

double ThreadCpuNs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e9 + static_cast<double>(ts.tv_nsec);
}

QByteArray BoardFrame()
{
    QByteArray f;
    f.append('\x0A').append('\x10').append(static_cast<char>(FrameBytes - 6)).append('\x02');
    for (int i = 0; i < FrameBytes - 6; ++i)
        f.append(static_cast<char>(i * 37));
    f.append('\x12').append('\x34');
    return f;
}

// The last run's figures, printed plainly at the end.
struct Figures {
    long long written = 0;
    long long received = 0;
    double bytesPerSecond = 0;
    double cpuNsPerByte = 0;
} last;

void BM_LinkFrames(benchmark::State &state)
{
    LinkIni ini;
    PtyPeer peer(ini.FilePath("ttyBENCH"));
    ini.Serial(peer.Path());
    auto link = std::make_unique<klink::thUser>(true, 1, true, false);
    if (!link->isOpen) {
        state.SkipWithError("the pseudo-terminal did not open");
        return;
    }
    std::atomic<bool> stop{false};
    std::atomic<long long> received{0};
    std::thread reader([&] {
        char buf[8192];
        while (!stop) {
            pollfd p{peer.MasterFd(), POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                const ssize_t r = ::read(peer.MasterFd(), buf, sizeof buf);
                if (r > 0)
                    received += r;
            }
        }
    });

    const QByteArray frame = BoardFrame();
    long long bytes = 0;
    const double cpu0 = ThreadCpuNs();
    const auto wall0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        klink::LinkFrame::WriteRaw(*link, frame);
        bytes += frame.size();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double cpuNs = ThreadCpuNs() - cpu0;
    stop = true;
    reader.join();

    state.SetBytesProcessed(bytes);
    state.counters["cpu_ns_per_byte"] = cpuNs / static_cast<double>(bytes);
    state.counters["latched"] = link->isError ? 1 : 0;
    last = Figures{bytes, received.load(), static_cast<double>(bytes) / seconds,
                   cpuNs / static_cast<double>(bytes)};
}
BENCHMARK(BM_LinkFrames)->UseRealTime()->MinTime(1.0)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("bytes per second: %.0f (%.0f times the 9600-baud line's %.0f; target: at least 100 times)\n"
                "CPU time per byte: %.0f ns\n"
                "last run: %lld bytes written, %lld taken by the far end\n",
                last.bytesPerSecond, last.bytesPerSecond / LineBytesPerSecond, LineBytesPerSecond,
                last.cpuNsPerByte, last.written, last.received);
    return 0;
}
