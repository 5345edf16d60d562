#include "link/LinkFrame.h"
#include "link/thUser.h"
#include "support/LinkIni.h"
#include "support/PtyPeer.h"
#include "support/QtLogCapture.h"
#include "support/TcpPeer.h"
#include "support/WaitFor.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

using klink::LinkFrame;
using klink::thUser;
using Clock = std::chrono::steady_clock;

namespace {

double ProcessCpuMs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// A worker on a pseudo-terminal whose tick writes one short command frame and counts itself.
class WorkerTest : public ::testing::Test {
protected:
    LinkIni ini;
    PtyPeer peer{ini.FilePath("ttyBOARD")};
    std::atomic<int> ticks{0};
    std::unique_ptr<thUser> worker;

    void SetUp() override { ini.Serial(peer.Path()); }
    void TearDown() override
    {
        if (worker) {
            worker->Terminate();
            EXPECT_TRUE(worker->WaitForExit(2000));
        }
    }
    void StartWorker()
    {
        worker = std::make_unique<thUser>(true, 1, true, false);
        worker->SetOnTick([this] {
            ++ticks;
            LinkFrame::WriteCommand(*worker, 0x53);
        });
        worker->Start();
    }
    bool TicksGrow(int by = 2, int timeoutMs = 3000)
    {
        const int from = ticks;
        return WaitFor([&] { return ticks >= from + by; }, timeoutMs);
    }
};

TEST_F(WorkerTest, TicksLosesTheFarEndRecoversAndIsHeld)
{
    StartWorker();
    ASSERT_TRUE(worker->isOpen);
    ASSERT_TRUE(TicksGrow());
    EXPECT_TRUE(peer.Read().startsWith(QByteArray("\x10\x53\x06\x10\xFE", 5)));

    // The far end goes away: the next write latches, and the worker keeps trying to re-open
    // without loading the processor.
    peer.TakeAway();
    ASSERT_TRUE(WaitFor([&] { return worker->isError && !worker->isOpen; }));
    const int ticksWhileGone = ticks;
    const double cpu0 = ProcessCpuMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // A loop that never paused would take the whole 600 ms.
    EXPECT_LT(ProcessCpuMs() - cpu0, 300.0);
    EXPECT_EQ(ticks, ticksWhileGone);

    // It comes back under the same name: the worker re-opens and ticks again.
    peer.Bring();
    ASSERT_TRUE(WaitFor([&] { return worker->isOpen && !worker->isError; }));
    ASSERT_TRUE(TicksGrow());
    EXPECT_TRUE(peer.Read().contains(QByteArray("\x10\x53\x06\x10\xFE", 5)));

    // Held: no pass ticks or re-opens, even when a write fails meanwhile.
    worker->StopTraffic();
    EXPECT_TRUE(worker->IsHeld());
    EXPECT_FALSE(worker->isOpen);
    const int ticksHeld = ticks;
    peer.TakeAway();
    worker->SendByte(0x41);
    EXPECT_TRUE(worker->isError);
    peer.Bring();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(ticks, ticksHeld);
    EXPECT_FALSE(worker->isOpen);

    // Released with the latch set: the worker re-opens and ticks.
    worker->ReleaseHold();
    ASSERT_TRUE(TicksGrow());
    EXPECT_TRUE(worker->isOpen);
}

TEST_F(WorkerTest, StopTrafficWaitsForThePassInProgress)
{
    std::atomic<bool> inTick{false};
    std::atomic<bool> tickDone{false};
    worker = std::make_unique<thUser>(true, 1, true, false);
    worker->SetOnTick([&] {
        inTick = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tickDone = true;
        inTick = false;
    });
    worker->Start();
    ASSERT_TRUE(WaitFor([&] { return inTick.load(); }));
    tickDone = false;
    worker->StopTraffic();
    EXPECT_TRUE(tickDone);
    EXPECT_FALSE(inTick);
    EXPECT_FALSE(worker->isError);
}

TEST_F(WorkerTest, StopDuringARecoveringPassLeavesTheLinkMarkedClosed)
{
    StartWorker();
    ASSERT_TRUE(TicksGrow(1));
    peer.TakeAway();
    ASSERT_TRUE(WaitFor([&] { return worker->isError && !worker->isOpen; }));

    // A frame from this thread keeps the recovering pass waiting inside its re-open while the
    // far end comes back and the stop begins.
    std::unique_lock<std::recursive_mutex> frame(worker->FrameLock());
    peer.Bring();
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // longer than the idle pause
    std::thread stopper([&] { worker->StopTraffic(); });
    ASSERT_TRUE(WaitFor([&] { return worker->IsHeld(); }));
    frame.unlock(); // the pass re-opens the link and ends; the stop returns after it
    stopper.join();

    EXPECT_FALSE(worker->isOpen);
    EXPECT_FALSE(worker->isError);
    const int ticksHeld = ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(ticks, ticksHeld);
}

TEST_F(WorkerTest, ClosedAtStartIdlesUntilAWriteFailsAndTicksOnceOpen)
{
    peer.TakeAway();
    StartWorker();
    EXPECT_FALSE(worker->isOpen);
    // No retry by itself: the latch is clear.
    peer.Bring();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(worker->isOpen);
    // A write from another thread fails on the closed link and sets the latch; the worker
    // then re-opens the link and ticks.
    worker->SendByte(0x10);
    EXPECT_TRUE(worker->isError);
    ASSERT_TRUE(TicksGrow(1));
    EXPECT_TRUE(worker->isOpen);
}

TEST_F(WorkerTest, TickExceptionsAreDroppedAndUnboundTickIsSkipped)
{
    QtLogCapture log;
    worker = std::make_unique<thUser>(false, 1, true, false);
    // Passes with OnTick unbound skip the tick: nothing is written, nothing is dropped or
    // latched, and the worker goes on with its loop on the open link.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(peer.Read(200), QByteArray());
    EXPECT_EQ(log.Containing(QStringLiteral("dropped")), QStringList());
    EXPECT_TRUE(worker->isOpen);
    EXPECT_FALSE(worker->isError);
    EXPECT_FALSE(worker->Finished());
    worker->SetOnTick([this] {
        ++ticks;
        throw std::runtime_error("tick failed");
    });
    ASSERT_TRUE(TicksGrow(3));
    const auto t0 = Clock::now();
    const int from = ticks;
    ASSERT_TRUE(TicksGrow(3));
    // About 100 ms apart.
    EXPECT_GE(MsSince(t0), 150);
    EXPECT_GE(ticks, from + 3);
    // Each was dropped; the log has the first of them with its place, once in the minute.
    EXPECT_EQ(
        log.Containing(QStringLiteral("tick failed")),
        QStringList{QStringLiteral("kelvane.dropped: error dropped in the link worker's tick: tick failed")});
}

// A thread body that is one long idle pause.
class LongPause final : public klink::th {
public:
    LongPause() : th(false, 1, false) { Start(); }
    ~LongPause() override { StopThread(); }
    std::atomic<bool> pausing{false};

protected:
    void Execute() override
    {
        pausing = true;
        IdleSleep(60000);
    }
};

TEST_F(WorkerTest, TerminateCutsTheIdlePauseShort)
{
    LongPause body;
    ASSERT_TRUE(WaitFor([&] { return body.pausing.load(); }));
    const auto t0 = Clock::now();
    body.Terminate();
    EXPECT_TRUE(body.WaitForExit(10000));
    EXPECT_LT(MsSince(t0), 5000);

    // The worker with its link gone, pausing between failed re-opens, ends as promptly.
    peer.TakeAway();
    worker = std::make_unique<thUser>(false, 1, true, false);
    worker->Terminate();
    EXPECT_TRUE(worker->WaitForExit(5000));
    EXPECT_TRUE(worker->Finished());
}

TEST(Worker, FreesItselfWhenItEnds)
{
    LinkIni ini;
    TcpPeer peer;
    ini.Tcp(peer.Port());
    std::atomic<int> ticks{0};
    auto *worker = new thUser(false, 1, true);
    // The tick callback lives as long as the worker object: a token it holds tells when the
    // worker has been freed.
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> alive = token;
    worker->SetOnTick([&ticks, token = std::move(token)] { ++ticks; });
    ASSERT_TRUE(WaitFor([&] { return ticks >= 2; }));
    worker->StopTraffic();
    const auto handle = worker->Terminate();
    worker = nullptr; // may be gone from here on
    EXPECT_TRUE(thUser::WaitForExit(handle, 2000));
    EXPECT_TRUE(thUser::WaitForExit(handle, 0));
    EXPECT_TRUE(WaitFor([&] { return alive.expired(); }, 2000));
}

TEST(Worker, SuspendedWorkerEndsAtOnceWhenTerminatedFirst)
{
    LinkIni ini;
    auto *worker = new thUser(true, 1, true);
    const auto handle = worker->Terminate();
    worker->Start();
    EXPECT_TRUE(thUser::WaitForExit(handle, 2000));
}

} // namespace
