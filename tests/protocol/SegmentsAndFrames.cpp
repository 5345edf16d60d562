// Seven-segment encoding, CRC-16/KERMIT and the board frame, byte for byte.
#include "FrameRecorder.h"
#include "protocol/BoardFrame.h"
#include "protocol/SegmentBits.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace protocol;

namespace {
struct SegmentTable : ::testing::Test {
    void SetUp() override
    {
        ClearSegmentBits();
        FillSegmentRow1();
    }
    void TearDown() override { ClearSegmentBits(); }
};
} // namespace

TEST_F(SegmentTable, EveryCharacterOfRowOne)
{
    const struct {
        char ch;
        uint8_t byte;
    } cases[] = {{'0', 0xFC}, {'1', 0x28}, {'2', 0xB6}, {'3', 0xAE}, {'4', 0x6A}, {'5', 0xCE},
                 {'6', 0xDE}, {'7', 0xA8}, {'8', 0xFE}, {'9', 0xEE}, {'E', 0xD6}, {' ', 0x00},
                 {':', 0x00}, {'-', 0x00}, {'A', 0x00}, {'e', 0x00}};
    for (const auto &c : cases)
        EXPECT_EQ(EncodeSegments(uint8_t(c.ch), 1), c.byte) << c.ch;
}

TEST_F(SegmentTable, OtherRowsAndUnknownTypesAreDark)
{
    for (int type : {0, 2, 9, -1, 10})
        EXPECT_EQ(EncodeSegments('8', type), 0x00) << type;
}

// The table as the program starts, before the layout loader fills row 1: empty, so that every
// character encodes to no segment. The other tests of this program fill and clear it, so it is
// read in a process started afresh for this test alone (not forked from this one), which names
// the segments it found set and says by its exit code whether there were any.
TEST(SegmentTableStart, EmptyUntilTheLoaderFillsRowOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto atStart = [] {
        int set = 0;
        for (int row = 0; row < 10; ++row) {
            for (int segment = 0; segment < 8; ++segment) {
                if (SegmentBits[row][segment] != 0) {
                    std::fprintf(stderr, "row %d, segment %d: 0x%02X\n", row, segment,
                                 SegmentBits[row][segment]);
                    ++set;
                }
            }
        }
        std::exit(set == 0 ? 0 : 1);
    };
    EXPECT_EXIT(atStart(), ::testing::ExitedWithCode(0), "") << "the segment table is not empty at start";
}

TEST(Crc16Kermit, CheckValueOverOneToNine)
{
    uint16_t crc = 0;
    for (char c : QByteArray("123456789"))
        crc = CRC16Update(crc, uint8_t(c));
    EXPECT_EQ(crc, 0x2189);
}

TEST(BoardFrameBytes, WireOrderLengthAndCrc)
{
    const struct {
        uint8_t board;
        uint16_t command;
        QByteArray data;
        const char *wire;
    } cases[] = {
        // siren of 1000 ms
        {0, CmdSiren, QByteArray::fromHex("E803"), "0A 10 09 00 03 00 E8 03 B5 A0"},
        // registers 0.. : blank, "1", "2"
        {0, CmdWriteRegisters, QByteArray::fromHex("000028B6"), "0A 10 0B 00 02 00 00 00 28 B6 E0 6D"},
        // clock 12:34 at register 10
        {0, CmdWriteRegisters, QByteArray::fromHex("0A28B6AE6A"), "0A 10 0C 00 02 00 0A 28 B6 AE 6A CD 26"},
    };
    for (const auto &c : cases) {
        BoardFrame f(c.board, c.command, reinterpret_cast<const uint8_t *>(c.data.constData()),
                     uint16_t(c.data.size()));
        EXPECT_EQ(f.LogText(), QString::fromLatin1(c.wire));
    }
}

TEST(BoardFrameBytes, AddressOfBoardFourAndStartByteOutsideTheCrc)
{
    const uint8_t data[] = {0x10, 0x0A};
    BoardFrame f(4, CmdWriteRegisters, data, 2);
    const QByteArray bytes = f.Bytes();
    ASSERT_EQ(bytes.size(), 2 + 8);
    EXPECT_EQ(uint8_t(bytes[0]), 0x0A);
    EXPECT_EQ(uint8_t(bytes[1]), 0x14);
    EXPECT_EQ(uint8_t(bytes[6]), 0x10); // sent once, unchanged
    EXPECT_EQ(uint8_t(bytes[7]), 0x0A);
    uint16_t crc = 0;
    for (int i = 1; i < bytes.size() - 2; ++i)
        crc = CRC16Update(crc, uint8_t(bytes[i]));
    EXPECT_EQ(uint8_t(bytes[8]), crc & 0xFF);
    EXPECT_EQ(uint8_t(bytes[9]), crc >> 8);
}

TEST(BoardFrameBytes, HexByteTextIsTwoUpperCaseDigits)
{
    EXPECT_EQ(HexByteText(0x0A, 2), "0A");
    EXPECT_EQ(HexByteText(0xFE, 2), "FE");
    EXPECT_EQ(HexByteText(0, 2), "00");
}
