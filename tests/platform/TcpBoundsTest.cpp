// Bounds of the TCP client's waits: a host name that does not resolve fails the connect within
// the connect time-out, and a read interrupted by signals ends after its own time-out.
#include "platform/Exceptions.h"
#include "platform/TIdTCPClient.h"
#include "support/TcpPeer.h"
#include "support/WaitFor.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <pthread.h>
#include <thread>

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
