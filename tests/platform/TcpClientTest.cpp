#include "platform/Exceptions.h"
#include "platform/TIdTCPClient.h"
#include "support/QtPrint.h"
#include "support/TcpPeer.h"
#include "support/WaitFor.h"

#include <chrono>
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
