// The commands in escaped frames and the board frame writer, on a real link to a test board
// over TCP on 127.0.0.1.
#include "FrameRecorder.h"
#include "link/LinkFrame.h"
#include "link/thUser.h"
#include "platform/Exceptions.h"
#include "protocol/BoardFrame.h"
#include "protocol/EscapedCommands.h"
#include "support/BoardPeer.h"
#include "support/LinkIni.h"

#include <gtest/gtest.h>
#include <memory>

using namespace protocol;
using namespace std::chrono_literals;

namespace {

// Each test gets its own peer on a local TCP port. The settings get that port before the link is
// built, and the link must report itself open before any test runs.
struct LinkToBoard : ::testing::Test {
    BoardPeer peer;
    LinkIni dir;
    std::unique_ptr<klink::thUser> link;

    void SetUp() override
    {
        dir.Tcp(peer.Port());
        link = std::make_unique<klink::thUser>(true, 1, true, false); // never started: driven from here
        ASSERT_TRUE(link->isOpen);
    }

    // The bytes received once `count` of them have arrived.
    QString Received(int count)
    {
        // Waits up to 3 s for the bytes and returns them as hex text, so a mismatch shows which
        // byte differs.
        const QByteArray bytes = peer.WaitForBytes(count, 3s);
        return FrameRecorder::Hex(reinterpret_cast<const uint8_t *>(bytes.constData()), int(bytes.size()));
    }
};

TEST_F(LinkToBoard, GameTimeFrames)
{
    const struct {
        const char *field;
        const char *wire;
    } cases[] = {
        {"12:34", "10 97 0C 22 EC 10 FE"},
        {"16:00", "10 97 10 10 00 D2 10 FE"}, // the minutes byte 0x10 is doubled
        {"00:00", "10 97 00 00 C2 10 FE"},
    };
    for (const auto &c : cases) {
        // Emptying the peer first means each case is compared only with the bytes it sent.
        peer.Clear();
        SendGameTime(*link, c.field);
        const QString wire = c.wire;
        // n bytes make 3n−1 characters of hex text, so the byte count is (size+1)/3. For example,
        // "10 97 0C 22 EC 10 FE" has 20 characters, which is 7 bytes.
        EXPECT_EQ(Received(int(wire.size() + 1) / 3), wire) << c.field;
    }
}

// A field that does not convert stops the frame where the conversion fails; the next frame
// follows directly.
TEST_F(LinkToBoard, GameTimeThatFailsToConvertLeavesTheBytesWrittenSoFar)
{
    const struct {
        const char *field;
        const char *wire;
    } cases[] = {
        {"ab:cd", "10 97"},
        {"12:  ", "10 97 0C"},
        {"12", "10 97 0C"},
        {"1", "10 97"},
    };
    for (const auto &c : cases) {
        peer.Clear();
        EXPECT_THROW(SendGameTime(*link, c.field), platform::Exception) << c.field;
        // A whole frame right after the failure shows that the link still writes and that nothing
        // came between.
        klink::LinkFrame::WriteCommand(*link, CmdClockSwitchTime);
        // The 5 extra bytes are the clock switch frame "10 53 06 10 FE". For "10 97 0C", 3 bytes
        // plus 5 gives 8 to wait for.
        EXPECT_EQ(Received(int(QString(c.wire).size() + 1) / 3 + 5), QString(c.wire) + " 10 53 06 10 FE")
            << c.field;
    }
}

TEST_F(LinkToBoard, ClockSwitchFollowsTheCaption)
{
    EXPECT_EQ(ClockSwitchCommand(QStringLiteral("Время")), 0x53);
    EXPECT_EQ(ClockSwitchCommand(QStringLiteral("Часы")), 0x54);
    klink::LinkFrame::WriteCommand(*link, ClockSwitchCommand(QStringLiteral("Время")));
    // The caption is matched with case: lower-case "время" gets 0x54, not 0x53.
    klink::LinkFrame::WriteCommand(*link, ClockSwitchCommand(QStringLiteral("время")));
    EXPECT_EQ(Received(10), "10 53 06 10 FE 10 54 01 10 FE");
}

TEST_F(LinkToBoard, BoardFrameGoesOutByteForByte)
{
    // The data holds 0x10 and 0xFE, the bytes that mark frames on the wire, and the peer must give
    // them back unchanged.
    const uint8_t data[] = {0x00, 0x10, 0x0A, 0xFE};
    BoardFrame(4, CmdWriteRegisters, data, 4).Write(*link);
    ASSERT_GE(peer.WaitForFrame([](const PeerFrame &f) { return f.kind == PeerFrame::Board; }), 0);
    const PeerFrame f = peer.Frames().front();
    EXPECT_TRUE(f.valid);
    EXPECT_EQ(f.board, 4);
    EXPECT_EQ(f.data, QByteArray::fromHex("00100AFE"));
}

TEST_F(LinkToBoard, ScoreAnswerReadAndDecoded)
{
    peer.SetScoreAnswer(QByteArray::fromHex("107C000F000C0203010200040119170F190000000010FE"));
    klink::LinkFrame::WriteCommand(*link, CmdScoreRequest);
    uint8_t answer[40] = {};
    // The answer is read into a 40-byte buffer, asking for at most 30 bytes.
    const int length = link->ReadAnswer(answer, 30);
    ScoreAnswer a;
    ASSERT_TRUE(DecodeScoreAnswer(answer, length, a));
    EXPECT_EQ(a.scoreL, 15);
    EXPECT_EQ(a.scoreR, 12);
    EXPECT_EQ(a.period, 2);
    EXPECT_EQ(a.follL, 3);
    EXPECT_EQ(a.follR, 1);
    EXPECT_EQ(a.flch, 2);
    EXPECT_EQ(a.frch, 0);
    EXPECT_EQ(a.slch, 4);
    EXPECT_EQ(a.srch, 1);
    EXPECT_EQ(a.pp, (std::array<int, 8>{25, 23, 15, 25, 0, 0, 0, 0}));
    EXPECT_EQ(peer.Frames().front().Hex(), "10 3C 69 10 FE");
}

TEST(ScoreAnswer, OnlyAWholeAnswerWithItsCodeIsTaken)
{
    // The score is read big-endian: bytes 1–2 (0x01, 0x00) give 256, and bytes 3–4 (0x00, 0xFF)
    // give 255. An answer needs 20 bytes and 0x7C as its first byte.
    uint8_t answer[20] = {0x7C, 0x01, 0x00, 0x00, 0xFF};
    ScoreAnswer a;
    ASSERT_TRUE(DecodeScoreAnswer(answer, 20, a));
    EXPECT_EQ(a.scoreL, 256);
    EXPECT_EQ(a.scoreR, 255);
    EXPECT_FALSE(DecodeScoreAnswer(answer, 19, a)); // too short
    EXPECT_FALSE(DecodeScoreAnswer(answer, 0, a));
    answer[0] = 0x41;
    EXPECT_FALSE(DecodeScoreAnswer(answer, 20, a));
}

} // namespace
