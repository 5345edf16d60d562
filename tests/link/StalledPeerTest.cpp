// The worker on TCP to a board that accepts the link and stops reading: its writes fail once
// they cannot go out within the write time-out, the latch is set and the worker recovers as for
// any failed write; the frame lock is never held longer than that, a board that reads again gets
// the ticks back, and stopping the worker during the stall ends in bounded time. Each check
// fails at its own bound: a write that waits for ever fails the test there, and the board then
// drops its connections, so the stuck write ends and the test unwinds. A write that fails while
// an answer is being read closes the link only once that read has ended.
#include "link/thUser.h"
#include "platform/TIdTCPClient.h"
#include "support/LinkIni.h"
#include "support/TcpPeer.h"
#include "support/WaitFor.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

using klink::thUser;
using Clock = std::chrono::steady_clock;

namespace {

// The bound of a write that cannot go out, as the README states it.
constexpr int Bound = 2000;
// What a busy machine may add to it.
constexpr int Slack = 1500;

// A board on loopback with a tiny receive buffer. Until Read() it reads nothing (the kernel
// still completes each connect); from then on it takes and reads every connection. Send()
// answers on the waiting connection, still reading nothing. Drop() resets every connection and
// stops listening.
class StallingBoard {
public:
    StallingBoard()
    {
        listener_ = OpenLoopbackListener(port_);
        const int tiny = 1024;
        ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &tiny, sizeof tiny);
    }
    ~StallingBoard() { Drop(); }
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
            // Unread bytes make each close a reset.
            for (size_t i = 1; i < fds.size(); ++i)
                ::close(fds[i].fd);
        });
    }
    long long Received() const { return received_; }
    // Takes the waiting connection, still reading nothing from it, and sends the bytes on it.
    void Send(const QByteArray &bytes)
    {
        if (answering_ < 0)
            answering_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        ::send(answering_, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
    }
    // Closing the listener resets the connections it has not handed out; the reader resets
    // those it took.
    void Drop()
    {
        stop_ = true;
        if (reader_.joinable())
            reader_.join();
        if (answering_ >= 0)
            ::close(answering_);
        answering_ = -1;
        if (listener_ >= 0)
            ::close(listener_);
        listener_ = -1;
    }

private:
    int listener_ = -1;
    int answering_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<long long> received_{0};
    std::thread reader_;
};

// Times the worker's writes from its tick: the write in progress, and the one that failed.
class WriteWatch {
public:
    // Sends one byte and times it.
    void Send(thUser &w, uint8_t b)
    {
        since_ = Now();
        w.SendByte(b);
        const long long took = Now() - since_.exchange(0);
        longest_ = std::max(longest_.load(), took);
        if (w.isError && failed_ < 0)
            failed_ = took;
    }
    // How long the write in progress has been waiting (0 when none is).
    long long RunningMs() const
    {
        const long long since = since_;
        return since ? Now() - since : 0;
    }
    long long LongestMs() const { return longest_; }
    // How long the first write that failed took (-1 while none has).
    long long FailedMs() const { return failed_; }

private:
    static long long Now()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
    }
    std::atomic<long long> since_{0}, longest_{0}, failed_{-1};
};

// The descriptor of this process's socket that is connected to the port on loopback; -1 if none.
int SocketConnectedTo(uint16_t port)
{
    DIR *dir = ::opendir("/proc/self/fd");
    int found = -1;
    while (dirent *e = dir ? ::readdir(dir) : nullptr) {
        const int fd = std::atoi(e->d_name);
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        if (e->d_name[0] != '.' && ::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &len) == 0 &&
            peer.sin_family == AF_INET && ntohs(peer.sin_port) == port)
            found = fd;
    }
    if (dir)
        ::closedir(dir);
    return found;
}

// What the descriptor stands for (its inode); 0 once it is closed.
ino_t InodeOf(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? st.st_ino : 0;
}

// The system call in which a thread of this process waits, from /proc; -1 while it runs.
long WaitingIn(pid_t tid)
{
    std::ifstream f("/proc/self/task/" + std::to_string(tid) + "/syscall");
    long call = -1;
    return f >> call ? call : -1;
}

bool WaitsForData(pid_t tid)
{
    const long call = WaitingIn(tid);
#ifdef SYS_poll
    if (call == SYS_poll)
        return true;
#endif
    return call == SYS_ppoll;
}

class StalledPeer : public ::testing::Test {
protected:
    LinkIni ini;
    StallingBoard board;
    WriteWatch watch;
    std::atomic<int> ticks{0};
    std::unique_ptr<thUser> worker;

    void SetUp() override
    {
        ini.Tcp(board.Port());
        worker = std::make_unique<thUser>(true, 1, true, false);
        ASSERT_TRUE(worker->isOpen);
    }
    // A failed check leaves the worker where it was, perhaps in a write that waits for ever:
    // the board's connections go first, so that write fails and the worker can be joined.
    void TearDown() override
    {
        board.Drop();
        worker.reset();
    }

    // Waits for a write that stalls: one that has waited longer than a write to a reading
    // board ever takes.
    bool WaitForAStall() const
    {
        return WaitFor([&] { return watch.RunningMs() > 200 || watch.LongestMs() > 200; }, 30000);
    }
    // The stalled write fails at the bound: the latch is set, and not later.
    void ExpectTheLatchAtTheBound() const
    {
        ASSERT_TRUE(WaitFor([&] { return worker->isError || watch.RunningMs() > Bound + Slack; }, 30000));
        ASSERT_TRUE(worker->isError) << "a write has waited " << watch.RunningMs() << " ms";
        // Only the write that found the board stalled waited its bound; the latch then ends
        // the frame's other writes at once.
        EXPECT_GE(watch.FailedMs(), Bound - 50);
        EXPECT_LE(watch.FailedMs(), Bound + Slack);
    }

    // Runs f on a thread of its own and fails the test when f has not returned within ms. The
    // board then drops its connections, so that a write stuck on it fails and f can end; a call
    // that still does not end uses the test's objects, so the test can neither go on nor unwind
    // and the test program ends there rather than at the test runner's time-out.
    void EndsWithin(int ms, const std::function<void()> &f)
    {
        std::promise<void> done;
        std::future<void> ended = done.get_future();
        std::thread call([&f, &done] {
            f();
            done.set_value();
        });
        if (ended.wait_for(std::chrono::milliseconds(ms)) != std::future_status::ready) {
            ADD_FAILURE() << "the call did not end within " << ms << " ms";
            board.Drop();
            if (ended.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
                std::fprintf(stderr, "the call did not end once the board dropped its connections\n");
                std::fflush(stderr);
                std::_Exit(EXIT_FAILURE);
            }
        }
        call.join();
    }
};

TEST_F(StalledPeer, WritesFailWithinTheBoundTheWorkerRecoversAndStops)
{
    thUser *w = worker.get();
    // Each tick writes one long frame, so the socket's buffers fill within a few ticks.
    worker->SetOnTick([this, w] {
        ++ticks;
        std::lock_guard<std::recursive_mutex> frame(w->FrameLock());
        for (int i = 0; i < 65536; ++i)
            watch.Send(*w, 0x55);
    });
    worker->Start();

    // The writes stall and then fail: the latch is set.
    ASSERT_NO_FATAL_FAILURE(ExpectTheLatchAtTheBound());
    // Whenever another thread wants the frame lock, it waits no longer than one write can take.
    for (int i = 0; i < 3; ++i) {
        const auto t0 = Clock::now();
        std::unique_lock<std::recursive_mutex> frame(worker->FrameLock(), std::defer_lock);
        EXPECT_TRUE(WaitFor([&] { return frame.try_lock(); }, Bound + Slack));
        EXPECT_LE(MsSince(t0), Bound + Slack);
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

TEST_F(StalledPeer, StoppingTheWorkerDuringTheStallEnds)
{
    thUser *w = worker.get();
    worker->SetOnTick([this, w] {
        std::lock_guard<std::recursive_mutex> frame(w->FrameLock());
        for (int i = 0; i < 65536 && !w->isError; ++i)
            watch.Send(*w, 0x55);
    });
    worker->Start();
    ASSERT_TRUE(WaitForAStall());
    // The close of the window: stop the traffic, terminate, wait for the end.
    EndsWithin(Bound + 3000, [&] {
        worker->StopTraffic();
        worker->Terminate();
        worker->WaitForExit(-1);
    });
}

// The worker's answer read waits on the link while a write from the GUI thread (the board setup
// of Ctrl+Alt+E) finds the board stalled and fails. The failed write closes the link at once, as
// any failed write does, but not under the read: the GUI waits for the read to end, so the read
// never waits on a descriptor that is closed, or reused by the next file that the GUI opens.
TEST_F(StalledPeer, AWriteThatFailsDuringAReadClosesTheLinkOnceTheReadHasEnded)
{
    thUser &link = *worker; // not started: the test's two threads play the worker and the GUI
    const int fd = SocketConnectedTo(board.Port());
    ASSERT_GE(fd, 0);
    const ino_t socket = InodeOf(fd);
    // Only the board's answer ends the read; a write that cannot go out fails soon.
    link.TCPClient().ReadTimeout = 60000;
    link.TCPClient().WriteTimeout = 200;

    std::atomic<pid_t> readerId{0}, writerId{0};
    std::atomic<bool> written{false};
    uint8_t answer[40] = {};
    int length = -1;
    std::thread reader([&] {
        readerId = ::gettid();
        length = link.ReadAnswer(answer, 30);
    });
    const bool reading = WaitFor([&] { return WaitsForData(readerId); }, 10000);
    EXPECT_TRUE(reading) << "the read did not start waiting for the board";
    std::thread writer([&] {
        writerId = ::gettid();
        while (!link.isError)
            link.SendByte(0x55);
        written = true;
    });
    // The write has failed, or it waits for the read to end.
    EXPECT_TRUE(WaitFor([&] { return written || WaitingIn(writerId) == SYS_futex; }, 30000))
        << "the writes neither failed nor waited";
    EXPECT_TRUE(!reading || WaitsForData(readerId)) << "the read ended before the board answered";
    EXPECT_EQ(InodeOf(fd), socket) << "the link's descriptor was closed while a read was in progress on it";

    board.Send(QByteArray::fromHex("107C010210FE"));
    reader.join();
    EXPECT_EQ(length, 3) << "the read in progress lost the board's answer";
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(answer), 3), QByteArray::fromHex("7C0102"));
    writer.join();
    // Once the read was over, the failed write latched the error and closed the link.
    EXPECT_TRUE(link.isError);
    EXPECT_NE(InodeOf(fd), socket) << "the failed write left the link open";
}

} // namespace
