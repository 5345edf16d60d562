#include "platform/Exceptions.h"
#include "platform/TIdTCPClient.h"
#include "support/QtLogCapture.h"
#include "support/TcpPeer.h"
#include "support/WaitFor.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

using platform::TIdTCPClient;
using Clock = std::chrono::steady_clock;

namespace {

struct TcpClientTest : ::testing::Test {
    TcpPeer peer;
    TIdTCPClient client;
    void SetUp() override
    {
        client.Host = "127.0.0.1";
        client.Port = peer.Port();
        client.ConnectTimeout = 500;
        client.ReadTimeout = 300;
    }
};

TEST_F(TcpClientTest, ConnectsWritesAndReads)
{
    EXPECT_FALSE(client.Connected());
    client.Connect();
    ASSERT_TRUE(peer.Accept());
    EXPECT_TRUE(client.Connected());
    for (const uint8_t b : {0x10, 0x7C, 0xFE})
        EXPECT_TRUE(client.WriteByte(b));
    EXPECT_EQ(peer.Read(), QByteArray("\x10\x7C\xFE"));

    client.Disconnect();
    EXPECT_FALSE(client.Connected());
    EXPECT_FALSE(client.WriteByte(1));
}

TEST_F(TcpClientTest, ReadWaitsThenTakesWhatCame)
{
    client.Connect();
    ASSERT_TRUE(peer.Accept());
    auto t0 = Clock::now();
    EXPECT_TRUE(client.ReadAvailable().isEmpty());
    EXPECT_GE(MsSince(t0), 280);

    peer.Write(QByteArray(300, 'a'));
    uint8_t buf[31] = {};
    EXPECT_EQ(client.ReceiveAnswer(buf, 30), 30);
    // The rest was taken with it and is gone.
    EXPECT_TRUE(client.ReadAvailable().isEmpty());
}

TEST_F(TcpClientTest, PeerClosingFailsTheNextWriteAndRead)
{
    client.Connect();
    ASSERT_TRUE(peer.Accept());
    peer.CloseConnection();
    EXPECT_FALSE(client.WriteByte(0x55));
    EXPECT_THROW(client.ReadAvailable(), platform::Exception);
    uint8_t buf[4];
    EXPECT_EQ(client.ReceiveAnswer(buf, 3), 0);
    EXPECT_FALSE(client.Connected());
}

// A board that keeps closing the connection: the link's failed reads and writes each leave one
// line in the log, not one a byte. The log remembers what it wrote for the life of the process,
// so the rounds run in a process of their own, which says by its exit code whether the lines
// were the expected ones.
TEST_F(TcpClientTest, ADroppedConnectionLeavesOneLineAMinute)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto rounds = [this] {
        QtLogCapture log;
        for (int round = 0; round < 5; ++round) {
            client.Connect();
            if (!peer.Accept())
                std::exit(2);
            peer.CloseConnection();
            uint8_t buf[4];
            for (int i = 0; i < 20; ++i) {
                if (client.ReceiveAnswer(buf, 3) != 0)
                    std::exit(3);
            }
            if (client.WriteByte(0x55)) // the link then closes its end and connects anew
                std::exit(4);
            client.Disconnect();
        }
        const QStringList expected{
            "kelvane.dropped: error dropped in the TCP read of the board link: Connection Closed Gracefully.",
            "kelvane.dropped: error dropped in the TCP write of the board link: Connection Closed "
            "Gracefully.",
        };
        const QStringList lines = log.Containing("kelvane.dropped");
        std::fprintf(stderr, "lines:\n%s\n", qPrintable(lines.join('\n')));
        std::exit(lines == expected ? 0 : 1);
    };
    EXPECT_EXIT(rounds(), ::testing::ExitedWithCode(0), "");
}

TEST_F(TcpClientTest, ConnectFailures)
{
    peer.StopListening();
    const auto t0 = Clock::now();
    EXPECT_THROW(client.Connect(), platform::Exception); // refused
    EXPECT_FALSE(client.Connected());
    EXPECT_LT(MsSince(t0), 600);
    client.Host = "no-such-host.invalid";
    EXPECT_THROW(client.Connect(), platform::Exception);
}

} // namespace
