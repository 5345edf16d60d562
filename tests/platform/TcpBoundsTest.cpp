// Bounds of the TCP client's waits: a host name that does not resolve fails the connect within
// the connect time-out, and a read interrupted by signals ends after its own time-out.
#include "platform/Exceptions.h"
#include "platform/TIdTCPClient.h"
#include "support/TcpPeer.h"
#include "support/WaitFor.h"

#include <QTemporaryFile>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using platform::TIdTCPClient;
using Clock = std::chrono::steady_clock;

namespace {

// A name under ".invalid" never resolves; where the name server cannot be reached the resolver
// takes seconds to say so, which the connect must not wait for.
TEST(TcpBounds, AHostNameThatDoesNotResolveFailsWithinTheConnectTimeout)
{
    TIdTCPClient client;
    client.Host = QStringLiteral("board.kelvane.invalid");
    client.Port = 47009;
    client.ConnectTimeout = 500;
    for (int i = 0; i < 2; ++i) {
        const auto t0 = Clock::now();
        EXPECT_THROW(client.Connect(), platform::Exception);
        EXPECT_LT(MsSince(t0), 1500);
        EXPECT_FALSE(client.Connected());
    }
}

// What the child below reports.
enum ResolverCase : char { Bounded = 'b', Unbounded = 'u', Connected = 'c', NoQuery = 'q', NoSandbox = 's' };

// In namespaces of its own (user, mount, network), the child puts a name server that never
// answers in place: /etc/resolv.conf names 127.0.0.1, where a UDP socket takes the queries.
// Then it connects to a name that only that server could resolve.
ResolverCase ConnectThroughASilentNameServer()
{
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) != 0)
        return NoSandbox;
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq lo{};
    std::strcpy(lo.ifr_name, "lo");
    if (s < 0 || ::ioctl(s, SIOCGIFFLAGS, &lo) != 0)
        return NoSandbox;
    lo.ifr_flags |= IFF_UP;
    if (::ioctl(s, SIOCSIFFLAGS, &lo) != 0)
        return NoSandbox;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(53);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0)
        return NoSandbox;
    QTemporaryFile conf;
    if (!conf.open() || conf.write("nameserver 127.0.0.1\noptions timeout:5 attempts:2\n") <= 0 ||
        !conf.flush())
        return NoSandbox;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(conf.fileName().toLocal8Bit().constData(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) !=
            0)
        return NoSandbox;

    TIdTCPClient client;
    client.Host = QStringLiteral("board.kelvane.example");
    client.Port = 47009;
    client.ConnectTimeout = 500;
    const auto t0 = Clock::now();
    try {
        client.Connect();
        return Connected;
    } catch (const platform::Exception &) {
    }
    if (MsSince(t0) > 1500)
        return Unbounded;
    pollfd query{s, POLLIN, 0};
    return ::poll(&query, 1, 0) == 1 ? Bounded : NoQuery;
}

// The resolver waits seconds for a name server that does not answer; the connect gives up
// after its own 500 ms all the same.
TEST(TcpBounds, ANameServerThatDoesNotAnswerDoesNotStretchTheConnect)
{
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const char result = ConnectThroughASilentNameServer();
        [[maybe_unused]] ssize_t n = ::write(report[1], &result, 1);
        ::_exit(0);
    }
    ::close(report[1]);
    pollfd done{report[0], POLLIN, 0};
    char result = Unbounded;
    if (::poll(&done, 1, 8000) == 1 && ::read(report[0], &result, 1) != 1)
        result = NoSandbox;
    ::close(report[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (result == NoSandbox)
        GTEST_SKIP() << "needs user, mount and network namespaces";
    EXPECT_NE(result, NoQuery) << "the name did not go to the test's name server";
    EXPECT_NE(result, Connected);
    EXPECT_EQ(result, Bounded);
}

void Ignore(int) {}

// Signals every 20 ms do not stretch a 500 ms read.
TEST(TcpBounds, AnInterruptedReadKeepsItsTotalTimeout)
{
    struct sigaction sa = {}, old = {};
    sa.sa_handler = Ignore;
    sigemptyset(&sa.sa_mask);
    ASSERT_EQ(::sigaction(SIGUSR1, &sa, &old), 0);

    TcpPeer peer;
    TIdTCPClient client;
    client.Host = QStringLiteral("127.0.0.1");
    client.Port = peer.Port();
    client.ConnectTimeout = 500;
    client.ReadTimeout = 500;
    client.Connect();
    ASSERT_TRUE(peer.Accept());

    const pthread_t reader = ::pthread_self();
    std::atomic<bool> stop{false};
    std::thread signaller([&] {
        const auto end = Clock::now() + std::chrono::seconds(3);
        while (!stop && Clock::now() < end) {
            ::pthread_kill(reader, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const auto t0 = Clock::now();
    EXPECT_TRUE(client.ReadAvailable().isEmpty());
    const long long took = MsSince(t0);
    stop = true;
    signaller.join();
    ::sigaction(SIGUSR1, &old, nullptr);
    EXPECT_GE(took, 450);
    EXPECT_LT(took, 1500);
}

} // namespace
