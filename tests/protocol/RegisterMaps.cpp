// Building the per-board register maps from the bound controls.
#include "ViewBuilder.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

using namespace protocol;

TEST(RegisterList, NumbersInTextOrder)
{
    const struct {
        const char *list;
        std::vector<int> numbers;
    } cases[] = {
        {"10;15;20", {10, 15, 20}},
        {"10;", {10, 0}},
        {"7", {7}},
        {"05", {5}},
        {"10;;20", {10, 0, 20}},
        {"", {0}},
        {"300;2147483647", {300, 2147483647}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseRegisterList(c.list), c.numbers) << c.list;
}

TEST(RegisterList, ABlankOrLetterIsAConversionError)
{
    // a number beyond the 32-bit range is not an integer either
    for (const char *bad : {"10; 15", "1a", " 3", "10;2147483648", "99999999999;5"})
        EXPECT_THROW(ParseRegisterList(bad), platform::EConvertError) << bad;
}

TEST(RegisterMaps, DigitsGridLinesClockAndMergedBits)
{
    const ControlViews views = {
        Spin("ScoreLEdt", 0, 1, 1000, "0"),   // four registers 0..3
        Grid("DeLstL", "10;15;20", 3),        // 10..24, lines at 10, 15, 20
        Clock("TimeEdt", 30, 1, "м1м1с", ""), // mask length 5: two registers
        Box("FLCH1", 40, 7, false),           // a register of bits only
        Box("FLCH2", 1, 6, false),            // a bit in a digit register
        Arrow("btnArrowLEdt", 41, 0, "LR.bmp", 2),
    };
    const BoardMaps maps = BuildMaps(views);
    const BoardRegisterMap *m = maps.Map(0);
    ASSERT_NE(m, nullptr);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(m->regComponent[r], 0) << r;
    EXPECT_EQ(m->regComponent[4], -1);
    for (int r = 10; r < 25; ++r)
        EXPECT_EQ(m->regComponent[r], 1) << r;
    EXPECT_EQ(m->gridLineOfReg[10], 0);
    EXPECT_EQ(m->gridLineOfReg[15], 1);
    EXPECT_EQ(m->gridLineOfReg[20], 2);
    EXPECT_EQ(m->regComponent[30], 2);
    EXPECT_EQ(m->regComponent[31], 2);
    EXPECT_EQ(m->regComponent[32], -1);
    EXPECT_EQ(m->clockComponent[0], 2);
    EXPECT_EQ(m->regComponent[40], 3); // merged: the box owns its register
    EXPECT_EQ(m->regComponent[1], 0);  // the digit keeps its register
    EXPECT_EQ(m->bitComponent[1], 4);
    ASSERT_NE(maps.Map(2), nullptr); // created by a button
    EXPECT_EQ(maps.Map(2)->regComponent[41], 5);
    EXPECT_EQ(maps.Map(1), nullptr);
    EXPECT_EQ(SegmentBits[1][0], 0x80);
    EXPECT_EQ(SegmentBits[1][7], 0x01);
}

TEST(RegisterMaps, HiddenControlsAndTheHiddenDotBox)
{
    ControlView spin = Spin("PP1", 0, 1, 99, "0");
    spin.visible = false;
    ControlView dot = Box("GPCheckBox1", 3, 7, true, 2, /*visible=*/false, /*valueT=*/1);
    ControlView hiddenBox = Box("SLCH1", 4, 0, true, 1, /*visible=*/false, /*valueT=*/0);
    const BoardMaps maps = BuildMaps({spin, dot, hiddenBox});
    EXPECT_EQ(maps.Map(0), nullptr);
    EXPECT_EQ(maps.Map(1), nullptr);
    ASSERT_NE(maps.Map(2), nullptr);
    EXPECT_EQ(maps.Map(2)->regComponent[3], 1);
}

TEST(RegisterMaps, LaterControlWinsAndTimeOutTakesTheClock)
{
    const BoardMaps maps =
        BuildMaps({Clock("TimeEdt", 0, 1, "м1м1с1с1", ""), Clock("TimeOutEdt", 10, 1, "с1с1", ""),
                   Spin("ScoreLEdt", 2, 1, 999, "0")});
    const BoardRegisterMap *m = maps.Map(0);
    EXPECT_EQ(m->clockComponent[0], 1);
    EXPECT_EQ(m->regComponent[1], 0);
    EXPECT_EQ(m->regComponent[2], 2);
    EXPECT_EQ(m->regComponent[4], 2);
}

// Entries with no room in the maps are left out; the control itself is still configured.
TEST(RegisterMaps, EntriesOutsideBoardsOrRegistersAreLeftOut)
{
    const BoardMaps maps = BuildMaps({
        Spin("ScoreLEdt", 48, 1, 999, "0"),       // would need register 50
        Spin("ScoreREdt", 0, 1, 9, "0", 5),       // board 5
        Spin("PeriodEdt", -1, 1, 9, "0"),         // register -1
        Clock("TimeEdt", 47, 1, "м1м1с1с1", ""),  // would need 47..50
        Box("FLCH1", 50, 0, true),                // register 50
        Box("FLCH2", 0, 0, true, -1),             // board -1
        Grid("DeLstL", "46;40;0;5;10", 3),        // 46 cannot hold a line; only three lines
        Arrow("btnArrowLEdt", 3, 0, "LR.bmp", 7), // board 7
    });
    EXPECT_EQ(maps.Map(1), nullptr);
    const BoardRegisterMap *m = maps.Map(0);
    ASSERT_NE(m, nullptr);
    for (int r = 45; r < 50; ++r)
        EXPECT_EQ(m->regComponent[r], -1) << r;
    for (int r = 40; r < 45; ++r)
        EXPECT_EQ(m->regComponent[r], 6) << r;
    EXPECT_EQ(m->gridLineOfReg[40], 1);
    EXPECT_EQ(m->regComponent[0], 6);
    EXPECT_EQ(m->gridLineOfReg[0], 2);
    EXPECT_EQ(m->regComponent[5], -1); // a fourth number enters nothing
    EXPECT_EQ(m->clockComponent[0], -1);
    for (int r = 0; r < 50; ++r)
        EXPECT_EQ(m->bitComponent[r], -1) << r;
}
