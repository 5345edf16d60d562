/*
 * Tests for the link object without its worker thread. They cover how its settings are read from
 * the ini file, its byte and frame writes, and how `ReadAnswer` parses answers. They also cover
 * the error latch that failed writes set, the pause on the radio channel and BCD conversion.
 * `LinkIni` writes the settings before each link is built, because the constructor reads them and
 * opens the port at once. A pseudo-terminal peer or a local TCP peer reads what the link wrote and
 * writes what it should read.
 */
#include "link/LinkFrame.h"
#include "link/thUser.h"
#include "platform/TIdTCPClient.h"
#include "platform/TSerialPort.h"
#include "support/LinkIni.h"
#include "support/PtyPeer.h"
#include "support/TcpPeer.h"
#include "support/WaitFor.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using klink::LinkFrame;
using klink::thUser;
using Clock = std::chrono::steady_clock;

namespace {

// A link object whose thread never runs: the tests drive it from their own thread.
std::unique_ptr<thUser> MakeLink()
{
    // The constructor reads the ini settings and tries to open the port, so every `ini.Set` must
    // come before this call.
    return std::make_unique<thUser>(true, 1, true, false);
}

// Each int is cut to a char, so bytes from 0x80 to 0xFF can be listed as plain numbers.
QByteArray Bytes(std::initializer_list<int> b)
{
    QByteArray out;
    for (int v : b)
        out.append(static_cast<char>(v));
    return out;
}

TEST(LinkSettings, DefaultsWithoutIniFile)
{
    // No keys are set, so every field below comes from the link's built-in defaults.
    LinkIni ini;
    const auto link = MakeLink();
    EXPECT_EQ(link->ComPort, QStringLiteral("Порт не выбран"));
    EXPECT_EQ(link->ParamIndex, 1);
    EXPECT_EQ(link->t1, 100);
    EXPECT_EQ(link->t2, 100);
    EXPECT_EQ(link->t3, 1);
    EXPECT_EQ(link->t4, 100);
    EXPECT_EQ(link->t5, 1);
    EXPECT_EQ(link->StopBit, QByteArray("1"));
    EXPECT_TRUE(link->isUseComPort);
    EXPECT_FALSE(link->isUseRadio);
    EXPECT_TRUE(link->isAutoOpen);
    EXPECT_EQ(link->RadioCount, 0);
    EXPECT_EQ(link->TCPClient().Host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(link->TCPClient().Port, 47009);
    EXPECT_EQ(link->TCPClient().ConnectTimeout, 500);
    EXPECT_EQ(link->TCPClient().ReadTimeout, 2000);
    // The mode string is rebuilt from the current fields: baud 9600 while the radio is off, stop
    // taken from `StopBit`.
    EXPECT_EQ(link->ModeString(), QByteArray("baud=9600 parity=N data=8 stop=1 "));
    // The port does not exist: the open fails quietly.
    EXPECT_FALSE(link->isOpen);
    EXPECT_FALSE(link->isError);
}

TEST(LinkSettings, ValuesFromTheIniFile)
{
    LinkIni ini;
    // Numbers are parsed with hex prefixes: "0x20" gives 32 and "$10" gives 16. "abc" and "" fall
    // back to their defaults, and "-3" is kept as it is.
    ini.Set({{"ComPort", "ttyUSB7"},
             {"t1", "0x20"},
             {"t2", "abc"},
             {"t3", ""},
             {"t4", "$10"},
             {"t5", "-3"},
             {"StopBit", "2"},
             {"isUseComPort", "7"},
             {"isUseRadio", "1"},
             {"TCPIP", "10.0.0.9"},
             {"TCPPort", "70000"}});
    ini.Set({{"isUseComPort", "0"}}); // in place: TCP, which cannot connect to 10.0.0.9 here
    // A later `Set` of the same key replaces the earlier value; any non-zero number reads as true.
    ini.Set({{"isUseComPort", "7"}});
    const auto link = MakeLink();
    EXPECT_EQ(link->ComPort, QStringLiteral("ttyUSB7"));
    EXPECT_EQ(link->t1, 32);
    EXPECT_EQ(link->t2, 100); // not a number: the default
    EXPECT_EQ(link->t3, 1);
    EXPECT_EQ(link->t4, 16);
    EXPECT_EQ(link->t5, -3);
    EXPECT_TRUE(link->isUseComPort);
    EXPECT_TRUE(link->isUseRadio);
    EXPECT_EQ(link->TCPClient().Host, QStringLiteral("10.0.0.9"));
    // 70000 - 65536 = 4464.
    EXPECT_EQ(link->TCPClient().Port, 4464); // 70000 taken to 16 bits
    // With the radio on, the baud drops to 2400; clearing `isUseRadio` below changes the string at
    // once.
    EXPECT_EQ(link->ModeString(), QByteArray("baud=2400 parity=N data=8 stop=2 "));
    link->isUseRadio = false;
    EXPECT_EQ(link->ModeString(), QByteArray("baud=9600 parity=N data=8 stop=2 "));
}

class SerialLinkTest : public ::testing::Test {
protected:
    LinkIni ini;
    // The peer's device lives in the ini's folder, and `SetUp` points the serial settings at it
    // before any link is made.
    PtyPeer peer{ini.FilePath("ttyBOARD")};
    void SetUp() override { ini.Serial(peer.Path()); }
};

TEST_F(SerialLinkTest, OpensAtConstructionAndWritesBytes)
{
    const auto link = MakeLink();
    ASSERT_TRUE(link->isOpen);
    link->SendDataByte(0x10);
    link->SendDataByte(0xFE);
    link->SendByte(0x10);
    link->SendDataByte(0x41);
    // `SendDataByte` doubles 0x10 and `SendByte` writes it as is, so the five calls give 10 10,
    // FE, 10, 41.
    EXPECT_EQ(peer.Read(), Bytes({0x10, 0x10, 0xFE, 0x10, 0x41}));

    // Command frames: checksum 0x55 ^ command ^ data, 0x10 doubled wherever it falls.
    const struct {
        uint8_t command;
        QByteArray data;
        QByteArray wire;
    } frames[] = {
        {0x53, {}, Bytes({0x10, 0x53, 0x06, 0x10, 0xFE})},
        {0x97, Bytes({0x10, 0x00}), Bytes({0x10, 0x97, 0x10, 0x10, 0x00, 0xD2, 0x10, 0xFE})},
        {0x45, {}, Bytes({0x10, 0x45, 0x10, 0x10, 0x10, 0xFE})},
    };
    // Worked checksums: 0x55 ^ 0x53 = 0x06. For 0x97 with data 10 00, 0x55 ^ 0x97 = 0xC2, then ^
    // 0x10 = 0xD2, and ^ 0x00 leaves 0xD2. Command 0x45 gives checksum 0x10, which is doubled.
    for (const auto &f : frames) {
        LinkFrame::WriteCommand(*link, f.command, f.data);
        EXPECT_EQ(peer.Read(), f.wire) << int(f.command);
    }
    // `WriteRaw` adds no framing and no doubling.
    LinkFrame::WriteRaw(*link, Bytes({0x0A, 0x10, 0x10, 0xFE}));
    EXPECT_EQ(peer.Read(), Bytes({0x0A, 0x10, 0x10, 0xFE}));
}

TEST_F(SerialLinkTest, FailedWriteLatchesAndClosesTheLink)
{
    const auto link = MakeLink();
    ASSERT_TRUE(link->isOpen);
    // The far end disappears, so the next write fails and sets `isError`.
    peer.TakeAway();
    link->SendByte(0x41);
    EXPECT_TRUE(link->isError);
    // The port is closed at once: a new far end under the same name can be opened by another.
    peer.Bring();
    platform::TSerialPort other;
    EXPECT_TRUE(other.Open(peer.Path()));
    other.Close();
    // Every later write and read is a no-op.
    link->SendDataByte(0x10);
    LinkFrame::WriteCommand(*link, 0x53);
    EXPECT_TRUE(peer.Read(200).isEmpty());
    uint8_t out[40];
    std::memset(out, 0xAA, sizeof out);
    peer.Write(Bytes({0x10, 0x7C, 0x01, 0x10, 0xFE}));
    // While latched, `ReadAnswer` returns 0 and leaves `out` untouched, even with a whole frame
    // waiting.
    EXPECT_EQ(link->ReadAnswer(out, 30), 0);
    for (uint8_t b : out)
        ASSERT_EQ(b, 0xAA);
    // The re-open is the worker's: clearing the latch and opening again brings the link back.
    ASSERT_TRUE(link->OpenPort());
    link->isError = false;
    peer.Drain();
    link->SendByte(0x42);
    EXPECT_EQ(peer.Read(), Bytes({0x42}));
}

TEST_F(SerialLinkTest, WriteWhileClosedLatches)
{
    // The open at construction fails without latching; only the first write on the closed port
    // latches.
    ini.Set({{"ComPort", ini.FilePath("nothing-here")}});
    const auto link = MakeLink();
    EXPECT_FALSE(link->isOpen);
    EXPECT_FALSE(link->isError);
    link->SendByte(0x10);
    EXPECT_TRUE(link->isError);
}

TEST_F(SerialLinkTest, RejectedStopBitClosesTheDevice)
{
    // The open rejects a stop bit of 3.
    ini.Set({{"StopBit", "3"}});
    const auto link = MakeLink();
    EXPECT_FALSE(link->isOpen);
    EXPECT_FALSE(link->OpenPort());
    platform::TSerialPort other; // nothing was left open
    ASSERT_TRUE(other.Open(peer.Path()));
    other.Close();
    // `OpenPort` reads `StopBit` again on each call.
    link->StopBit = "2";
    EXPECT_TRUE(link->OpenPort());
}

TEST_F(SerialLinkTest, ReadAnswerParsing)
{
    const auto link = MakeLink();
    ASSERT_TRUE(link->isOpen);
    // The cases pin the parse. A 0x10 followed by any byte other than 0x10 or 0xFE starts
    // collection afresh with that byte, so leading bytes and an unfinished frame are dropped. 10
    // 10 stores one 0x10, and 10 FE ends the answer. The result is the count stored, and the count
    // is 0 when no end arrives.
    const struct {
        QByteArray received;
        int result;
        QByteArray out;
    } cases[] = {
        {Bytes({0x10, 0x7C, 0x05, 0x10, 0x10, 0x33, 0x10, 0xFE}), 4, Bytes({0x7C, 0x05, 0x10, 0x33})},
        {Bytes({0x41, 0x42, 0x10, 0x7C, 0x01, 0x10, 0xFE}), 2, Bytes({0x7C, 0x01})},
        {Bytes({0x10, 0x7C, 0x01, 0x10, 0xFE, 0x10, 0x7C, 0x02, 0x10, 0xFE}), 2, Bytes({0x7C, 0x01})},
        {Bytes({0x10, 0x7C, 0x01, 0x10, 0x41, 0x02, 0x10, 0xFE}), 2, Bytes({0x41, 0x02})},
        {Bytes({0x10, 0x7C, 0x01, 0x02}), 0, {}},
        {Bytes({0x41, 0x10, 0xFE}), 1, Bytes({0x41})},
        {Bytes({0x10, 0xFE}), 0, {}},
        {{}, 0, {}},
    };
    for (const auto &c : cases) {
        peer.Write(c.received);
        uint8_t out[40] = {};
        const auto t0 = Clock::now();
        const int result = link->ReadAnswer(out, 30);
        EXPECT_EQ(result, c.result) << c.received.toHex(' ').toStdString();
        EXPECT_EQ(QByteArray(reinterpret_cast<char *>(out), c.out.size()), c.out);
        // No end marker or no data: the read stops on the interval time-out, well under 1.5 s.
        EXPECT_LT(MsSince(t0), 1500); // the interval time-out ended the read
    }
}

TEST_F(SerialLinkTest, ReadAnswerTakesAtMostNPlusOneBytes)
{
    const auto link = MakeLink();
    uint8_t out[40];
    // 1 + 30 bytes: the end just fits.
    peer.Write(Bytes({0x10, 0x7C}) + QByteArray(27, 0x01) + Bytes({0x10, 0xFE}));
    EXPECT_EQ(link->ReadAnswer(out, 30), 28);
    // 300 bytes: a frame that ends after byte 31 is never seen, and nothing lands beyond out[30].
    QByteArray answer = Bytes({0x10, 0x7C}) + QByteArray(28, 0x01) + Bytes({0x10, 0xFE});
    answer += QByteArray(300 - answer.size(), 0x02);
    peer.Write(answer);
    std::memset(out, 0xAA, sizeof out);
    EXPECT_EQ(link->ReadAnswer(out, 30), 0);
    for (int i = 31; i < 40; ++i)
        EXPECT_EQ(out[i], 0xAA) << i;
}

TEST_F(SerialLinkTest, RadioPauseAfterEvery256thByte)
{
    // The second argument turns the radio channel on.
    ini.Serial(peer.Path(), true);
    const auto link = MakeLink();
    ASSERT_TRUE(link->isOpen);
    // 253 → 254 → 255 after two sends; the third reaches 256, wraps to 0 and pauses for at least 2
    // s.
    link->RadioCount = 253;
    const auto t0 = Clock::now();
    link->SendByte(1);
    link->SendByte(2);
    EXPECT_LT(MsSince(t0), 1000);
    link->SendByte(3); // the 256th: the pause follows it
    EXPECT_GE(MsSince(t0), 2000);
    EXPECT_EQ(link->RadioCount, 0);
    EXPECT_EQ(peer.Read(), Bytes({1, 2, 3}));
    link->SendByte(4);
    EXPECT_EQ(link->RadioCount, 1);
    // A failed write counts as well.
    peer.TakeAway();
    link->SendByte(5);
    EXPECT_EQ(link->RadioCount, 2);
}

class TcpLinkTest : public ::testing::Test {
protected:
    LinkIni ini;
    TcpPeer peer;
    // The peer listens on a free local port, and the ini is pointed at it before each link is
    // made.
    void SetUp() override { ini.Tcp(peer.Port()); }
};

TEST_F(TcpLinkTest, ConnectsWritesReadsAndLatchesWhenThePeerCloses)
{
    ini.Set({{"isUseRadio", "1"}}); // no effect on TCP
    const auto link = MakeLink();
    ASSERT_TRUE(link->isOpen);
    ASSERT_TRUE(peer.Accept());
    link->RadioCount = 255;
    const auto t0 = Clock::now();
    LinkFrame::WriteCommand(*link, 0x53);
    EXPECT_LT(MsSince(t0), 1000);
    // Over TCP the radio counter is not touched and no pause follows, even at 255.
    EXPECT_EQ(link->RadioCount, 255);
    EXPECT_EQ(peer.Read(), Bytes({0x10, 0x53, 0x06, 0x10, 0xFE}));

    // 300 bytes with n = 30: only the first 30 are parsed.
    peer.Write(Bytes({0x10, 0x7C, 0x01, 0x10, 0xFE}) + QByteArray(295, 0x02));
    uint8_t out[40] = {};
    EXPECT_EQ(link->ReadAnswer(out, 30), 2);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(out), 2), Bytes({0x7C, 0x01}));
    QByteArray late = Bytes({0x10, 0x7C}) + QByteArray(30, 0x01) + Bytes({0x10, 0xFE});
    peer.Write(late);
    EXPECT_EQ(link->ReadAnswer(out, 30), 0); // the end lay beyond the first 30

    peer.CloseConnection();
    // A closed connection is not an error until a write fails on it.
    EXPECT_EQ(link->ReadAnswer(out, 30), 0); // closed by the peer: nothing, and no latch
    EXPECT_FALSE(link->isError);
    link->SendByte(0x41);
    EXPECT_TRUE(link->isError);
    EXPECT_FALSE(link->TCPClient().Connected());
    // The peer is back: a new open connects again.
    EXPECT_TRUE(link->OpenPort());
    EXPECT_TRUE(peer.Accept());
}

TEST_F(TcpLinkTest, NoPeerFailsWithinTheConnectTimeout)
{
    // Nothing accepts, so the connect gives up after its 500 ms time-out.
    peer.StopListening();
    const auto t0 = Clock::now();
    const auto link = MakeLink();
    EXPECT_FALSE(link->isOpen);
    EXPECT_LT(MsSince(t0), 1000);
    uint8_t out[4];
    // On a link that never opened, a read returns 0 without latching, while a write latches.
    EXPECT_EQ(link->ReadAnswer(out, 3), 0);
    link->SendByte(1);
    EXPECT_TRUE(link->isError);
}

TEST(LinkBcd, ToBCD)
{
    const struct {
        int v, bcd;
    } cases[] = {{0, 0x00}, {7, 0x07}, {10, 0x10}, {45, 0x45}, {99, 0x99}};
    for (const auto &c : cases)
        EXPECT_EQ(thUser::ToBCD(static_cast<uint8_t>(c.v)), c.bcd) << c.v;
}

} // namespace
