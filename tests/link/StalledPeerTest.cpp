// The worker on TCP to a board that accepts the link and stops reading: its writes fail once
// they cannot go out within the write time-out, the latch is set and the worker recovers as for
// any failed write; the frame lock is never held longer than that, a board that reads again gets
// the ticks back, and stopping the worker during the stall ends in bounded time.
#include "link/thUser.h"
#include "platform/TIdTCPClient.h"
#include "support/LinkIni.h"
#include "support/TcpPeer.h"
#include "support/WaitFor.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using klink::thUser;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Bound = platform::TIdTCPClient::DefaultWriteTimeout;

// A board on loopback with a tiny receive buffer. Until Read() it reads nothing (the kernel
// still completes each connect); from then on it takes and reads every connection.
class StallingBoard {
public:
    StallingBoard()
    {
        listener_ = OpenLoopbackListener(port_);
        const int tiny = 1024;
        ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &tiny, sizeof tiny);
    }
    ~StallingBoard()
    {
        stop_ = true;
        if (reader_.joinable())
            reader_.join();
        ::close(listener_);
    }
    uint16_t Port() const { return port_; }
    void Read()
    {
        reader_ = std::thread([this] {
            std::vector<pollfd> fds{{listener_, POLLIN, 0}};
            while (!stop_) {
                if (::poll(fds.data(), fds.size(), 50) <= 0)
                    continue;
                for (size_t i = 1; i < fds.size(); ++i) {
                    char buf[65536];
                    if ((fds[i].revents & POLLIN) && ::recv(fds[i].fd, buf, sizeof buf, 0) > 0)
                        received_ += 1;
                }
                if (fds[0].revents & POLLIN)
                    fds.push_back({::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC), POLLIN, 0});
            }
            for (size_t i = 1; i < fds.size(); ++i)
                ::close(fds[i].fd);
        });
    }
    long long Received() const { return received_; }

private:
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<long long> received_{0};
    std::thread reader_;
};

// Runs f on a thread of its own and fails the test when f has not returned within ms. A call
// that still runs then uses the test's objects, so the test can neither go on nor unwind: the
// test program ends there, at the bound, rather than at the test runner's time-out.
template <typename F> void EndsWithin(int ms, F f)
{
    std::promise<void> done;
    std::future<void> ended = done.get_future();
    std::thread call([&f, &done] {
        f();
        done.set_value();
    });
    if (ended.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready) {
        call.join();
        return;
    }
    const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "%s.%s: FAILED: the call did not end within %d ms\n", test->test_suite_name(),
                 test->name(), ms);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

TEST(StalledPeer, WritesFailWithinTheBoundTheWorkerRecoversAndStops)
{
    LinkIni ini;
    StallingBoard board;
    ini.Tcp(board.Port());
    auto worker = std::make_unique<thUser>(true, 1, true, false);
    ASSERT_TRUE(worker->isOpen);
    std::atomic<int> ticks{0};
    thUser *w = worker.get();
    // Each tick writes one long frame, so the socket's buffers fill within a few ticks.
    worker->SetOnTick([w, &ticks] {
        ++ticks;
        std::lock_guard<std::recursive_mutex> frame(w->FrameLock());
        for (int i = 0; i < 65536; ++i)
            w->SendByte(0x55);
    });
    worker->Start();

    // The writes stall and then fail: the latch is set.
    ASSERT_TRUE(WaitFor([&] { return worker->isError.load(); }, 30000));
    // Whenever another thread wants the frame lock, it waits no longer than one write can take.
    for (int i = 0; i < 3; ++i) {
        const auto t0 = Clock::now();
        std::unique_lock<std::recursive_mutex> frame(worker->FrameLock(), std::defer_lock);
        EXPECT_TRUE(WaitFor([&] { return frame.try_lock(); }, Bound + 1500));
        EXPECT_LE(MsSince(t0), Bound + 1500);
        if (frame.owns_lock())
            frame.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }

    // The board reads again: the worker's re-opened link carries its ticks without failing.
    board.Read();
    ASSERT_TRUE(WaitFor([&] { return board.Received() > 0 && worker->isOpen && !worker->isError; }, 15000));
    const int from = ticks;
    ASSERT_TRUE(WaitFor([&] { return ticks >= from + 3; }, 10000));
    EXPECT_FALSE(worker->isError);

    // Stopping the worker's traffic and ending it take bounded time.
    EndsWithin(Bound + 3000, [&] { worker->StopTraffic(); });
    worker->Terminate();
    EXPECT_TRUE(worker->WaitForExit(3000));
}

TEST(StalledPeer, StoppingTheWorkerDuringTheStallEnds)
{
    LinkIni ini;
    StallingBoard board;
    ini.Tcp(board.Port());
    auto worker = std::make_unique<thUser>(true, 1, true, false);
    ASSERT_TRUE(worker->isOpen);
    thUser *w = worker.get();
    std::atomic<bool> stalled{false};
    worker->SetOnTick([w, &stalled] {
        std::lock_guard<std::recursive_mutex> frame(w->FrameLock());
        for (int i = 0; i < 65536 && !w->isError; ++i) {
            const auto t0 = Clock::now();
            w->SendByte(0x55);
            if (MsSince(t0) > 200)
                stalled = true;
        }
    });
    worker->Start();
    ASSERT_TRUE(WaitFor([&] { return stalled.load(); }, 30000));
    // The close of the window: stop the traffic, terminate, wait for the end.
    EndsWithin(Bound + 3000, [&] {
        worker->StopTraffic();
        worker->Terminate();
        worker->WaitForExit(-1);
    });
}

} // namespace
