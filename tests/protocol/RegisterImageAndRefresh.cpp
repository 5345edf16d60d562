// The register image, the idle clock refresh, the board setup and the short board commands,
// from bound controls to frame data.
#include "FrameRecorder.h"
#include "ViewBuilder.h"
#include "platform/Exceptions.h"
#include "protocol/BoardCommands.h"
#include "protocol/ClockRefresh.h"
#include "protocol/RegisterImage.h"

#include <gtest/gtest.h>

using namespace protocol;

namespace {
// Builds the maps from the views in list order, then sends one register image with the given left
// and right glyph names. It returns each frame's log text. The dot state is taken by reference, so
// a caller can carry it across calls.
QStringList Image(const ControlViews &views, ClockDotState &dot, const char *left = "LS.bmp",
                  const char *right = "RS.bmp")
{
    const BoardMaps maps = BuildMaps(views);
    FrameRecorder rec;
    SendRegisterImage(maps, views, left, right, dot, rec.Sink());
    return rec.frames;
}

// Returns only the data bytes of each frame. A fresh ClockDotState on every call means any clock
// seen here counts as a new seconds digit, so no clock dot is ever lit.
QStringList ImageData(const ControlViews &views, const char *left = "LS.bmp")
{
    ClockDotState dot;
    const BoardMaps maps = BuildMaps(views);
    FrameRecorder rec;
    SendRegisterImage(maps, views, left, "RS.bmp", dot, rec.Sink());
    return rec.data;
}
} // namespace

TEST(RegisterImage, ScoresLampsArrowsAndDots)
{
    // The data starts with the start register 0, then one byte per register. ScoreLEdt (max 999,
    // so three registers) shows "12" right-aligned as 00 28 B6. ScoreREdt at register 3 with
    // direction -1 puts its 7 (A8) in its lowest register, giving A8 00 00.
    const ControlViews scores = {Spin("ScoreLEdt", 0, 1, 999, "12"), Spin("ScoreREdt", 3, -1, 999, "7")};
    ClockDotState dot;
    EXPECT_EQ(Image(scores, dot),
              QStringList{BoardFrame(0, CmdWriteRegisters,
                                     reinterpret_cast<const uint8_t *>("\x00\x00\x28\xB6\xA8\x00\x00"), 7)
                              .LogText()});
    EXPECT_EQ(ImageData(scores), QStringList{"00 00 28 B6 A8 00 00"});

    // Each case adds one control to the two scores, and a '|' in the expected data splits the
    // frames of separate boards. Bit 7 adds 0x01, turning register 2's B6 into B7, and bit 1 alone
    // in register 6 gives 0x20. A hidden box counts only with valueT 1. An arrow is lit only when
    // its glyph equals the left name passed in.
    const struct {
        const char *what;
        ControlView extra;
        const char *left;
        const char *data;
    } cases[] = {
        {"ticked lamp", Box("FLCH1", 2, 7, true), "LS.bmp", "00 00 28 B7 A8 00 00"},
        {"unticked lamp", Box("FLCH1", 2, 7, false), "LS.bmp", "00 00 28 B6 A8 00 00"},
        {"hidden ticked dot box", Box("GPCheckBox5", 2, 7, true, 0, false, 1), "LS.bmp",
         "00 00 28 B7 A8 00 00"},
        {"hidden unticked dot box", Box("GPCheckBox5", 2, 7, false, 0, false, 1), "LS.bmp",
         "00 00 28 B6 A8 00 00"},
        {"hidden box without valueT", Box("SLCH1", 2, 7, true, 0, false, 0), "LS.bmp",
         "00 00 28 B6 A8 00 00"},
        {"box of another board", Box("SLCH1", 2, 7, true, 1), "LS.bmp", "00 00 28 B6 A8 00 00|00 01"},
        {"lit arrow", Arrow("btnArrowLEdt", 2, 7, "LR.bmp"), "LR.bmp", "00 00 28 B7 A8 00 00"},
        {"dark arrow", Arrow("btnArrowLEdt", 2, 7, "LR.bmp"), "LS.bmp", "00 00 28 B6 A8 00 00"},
        {"lamp alone in its register", Box("FLCH1", 6, 1, true), "LS.bmp", "00 00 28 B6 A8 00 00 20"},
    };
    for (const auto &c : cases) {
        // Starts each case from a fresh copy of the scores, so the extra controls never pile up.
        ControlViews views = scores;
        views.push_back(c.extra);
        EXPECT_EQ(ImageData(views, c.left), QString(c.data).split('|')) << c.what;
    }
}

TEST(RegisterImage, GridLinesClocksPackingAndBoards)
{
    // Each grid line takes five registers: two for the number, then three for the time digits. The
    // colon sets 0x01 on the digit before it, so "1:30" is 29 AE FC and "0:05" is FD FC CE. The
    // unfilled middle line sends five blanks.
    ControlView grid = Grid("DeLstL", "0;5;10", 3);
    grid.cells[0] = {"7", "1:30"};
    grid.cells[2] = {"12", "0:05"};
    EXPECT_EQ(ImageData({grid}), QStringList{"00 00 A8 29 AE FC 00 00 00 00 00 28 B6 FD FC CE"});

    // A mask of eight characters maps four registers. Direction -1 sends the same four bytes in
    // reverse order.
    EXPECT_EQ(ImageData({Clock("TimeEdt", 0, 1, "м1м1с1с1", "12:34")}), QStringList{"00 28 B6 AE 6A"});
    EXPECT_EQ(ImageData({Clock("TimeEdt", 0, -1, "м1м1с1с1", "12:34")}), QStringList{"00 6A AE B6 28"});
    // an empty clock text of four registers: two blanks, started anew
    EXPECT_EQ(ImageData({Clock("TimeEdt", 0, 1, "м1м1с1с1", "")}), QStringList{"00 00 00 00 00"});
    // registers 0..3 and 5: five bytes, the last lands one register lower
    EXPECT_EQ(ImageData({Spin("ScoreLEdt", 0, 1, 1000, "8"), Spin("PeriodEdt", 5, 1, 9, "1")}),
              QStringList{"00 00 00 00 FE 28"});
    // two boards, board 0 first
    EXPECT_EQ(ImageData({Spin("PeriodEdt", 0, 1, 9, "2", 3), Spin("FollLEdt", 0, 1, 9, "1", 0)}),
              (QStringList{"00 28", "00 B6"}));
}

TEST(RegisterImage, ClockDotFollowsTheSecondsDigit)
{
    // The lambda captures dot by reference, so the dot state carries from one call to the next.
    ClockDotState dot;
    auto clockData = [&](const char *text) {
        const ControlViews views = {Clock("TimeEdt", 0, 1, "м1м1с1с1", text)};
        const BoardMaps maps = BuildMaps(views);
        FrameRecorder rec;
        SendRegisterImage(maps, views, "LS.bmp", "RS.bmp", dot, rec.Sink());
        return rec.data.value(0);
    };
    EXPECT_EQ(clockData("12:34"), "00 28 B6 AE 6A"); // new digit: flips on, no dot yet
    EXPECT_EQ(clockData("12:34"), "00 28 B6 AF 6A"); // same digit: dot while on
    EXPECT_EQ(clockData("12:35"), "00 28 B6 AE CE"); // new digit: flips off
    EXPECT_EQ(clockData("12:35"), "00 28 B6 AE CE");
}

TEST(RegisterImage, MalformedTimeCellStopsAtThatBoard)
{
    // This grid sits on board 1, and its time cell lacks a digit. Board 0's frame is already out
    // when the exception is thrown, and board 2 is never sent.
    ControlView grid = Grid("DeLstL", "0", 1, 1);
    grid.cells[0] = {"5", "1:3"};
    const ControlViews views = {Spin("PeriodEdt", 0, 1, 9, "2", 0), grid, Spin("FollLEdt", 0, 1, 9, "1", 2)};
    const BoardMaps maps = BuildMaps(views);
    FrameRecorder rec;
    ClockDotState dot;
    EXPECT_THROW(SendRegisterImage(maps, views, "LS.bmp", "RS.bmp", dot, rec.Sink()), platform::Exception);
    EXPECT_EQ(rec.data, QStringList{"00 B6"});
}

TEST(ClockRefresh, ClockTimeOutAndGrids)
{
    // SendClockRegisters takes no maps, so the test fills row 1 of the segment table itself.
    ClearSegmentBits();
    FillSegmentRow1();
    ControlView clock = Clock("TimeEdt", 10, 1, "", "12:34", 2); // the board number is not read
    ControlView timeOut = Clock("TimeOutEdt", 20, -1, "", "45");
    ControlView right = Grid("DeLstR", "20;25;30", 3);
    right.cells[0] = {"5", "1:30"};
    right.cells[2] = {"12", "0:05"};
    ControlView left = Grid("DeLstL", "40", 0);
    ClockDotState dot;
    FrameRecorder rec;
    // The arguments are clock, time-out, right grid and left grid. Each start byte is the
    // control's register (10 → 0A, 20 → 14). Each grid line is its own frame at its listed
    // register (20, 25, 30 → 14, 19, 1E). The left grid has countLine 0 and sends nothing.
    SendClockRegisters({&clock, &timeOut, &right, &left}, dot, rec.Sink());
    EXPECT_EQ(rec.data, (QStringList{"0A 28 B6 AE 6A", "14 6A CE", "14 00 CE 29 AE FC", "19 00 00 00 00 00",
                                     "1E 28 B6 FD FC CE"}));
    // The frame header is start 0A, then address 10 (board 0 even though the clock names board 2),
    // then length 0C 00 (the twelve bytes after the start byte), then command 02 00.
    EXPECT_TRUE(rec.frames[0].startsWith("0A 10 0C 00 02 00 0A 28 B6 AE 6A"));

    const struct {
        const char *clock;
        const char *timeOut;
        int direction;
        const char *clockData;
        const char *timeOutData;
    } cases[] = {
        {"12:34", "", 1, "0A 28 B6 AF 6A", "14 00 00"}, // same digit again: the dot
        {"5:07", "7", 1, "0A FC CE FC A8", "14 00 A8"}, // padded with zeros; a blank before 7
        {"12:34", "45", -1, "0A 6A AE B6 28", "14 6A CE"},
    };
    // Null grid pointers are skipped. The dot state carries over from the first refresh, so
    // "12:34" sent again lights the dot.
    for (const auto &c : cases) {
        clock.text = c.clock;
        clock.direction = c.direction;
        timeOut.text = c.timeOut;
        FrameRecorder r;
        SendClockRegisters({&clock, &timeOut, nullptr, nullptr}, dot, r.Sink());
        EXPECT_EQ(r.data, (QStringList{c.clockData, c.timeOutData})) << c.clock;
    }
    // Hidden controls, plus a left grid with no lines, produce no frame at all.
    clock.visible = timeOut.visible = false;
    right.visible = false;
    FrameRecorder none;
    SendClockRegisters({&clock, &timeOut, &right, &left}, dot, none.Sink());
    EXPECT_TRUE(none.frames.isEmpty());
}

TEST(ClockRefresh, ABadListEndsTheRefreshAfterTheFramesBeforeIt)
{
    ClearSegmentBits();
    FillSegmentRow1();
    ControlView clock = Clock("TimeEdt", 0, 1, "", "00:00");
    // The list "2 0" holds a blank, which is a conversion error. The clock's frame goes out before
    // the throw, and the left grid is never reached.
    ControlView right = Grid("DeLstR", "2 0", 1);
    ControlView left = Grid("DeLstL", "30", 1);
    ClockDotState dot;
    FrameRecorder rec;
    EXPECT_THROW(SendClockRegisters({&clock, nullptr, &right, &left}, dot, rec.Sink()),
                 platform::EConvertError);
    EXPECT_EQ(rec.data.size(), 1);
}

TEST(ClockRefresh, LinesWithoutARegisterNumberAreNotSent)
{
    ClearSegmentBits();
    FillSegmentRow1();
    ControlView right = Grid("DeLstR", "20", 5);
    ClockDotState dot;
    FrameRecorder rec;
    SendClockRegisters({nullptr, nullptr, &right, nullptr}, dot, rec.Sink());
    EXPECT_EQ(rec.data, QStringList{"14 00 00 00 00 00"});
}

TEST(BoardSetup, ClockLayoutOrFiller)
{
    ControlViews views;
    // Nine one-digit spins fill registers 0..8, and the clock added next takes 9..12.
    for (int i = 0; i < 9; ++i)
        views.push_back(Spin("PP", i, 1, 9, "0"));
    views.push_back(Clock("TimeEdt", 9, 1, "м1м1с1с1", "00:00"));
    const std::string tail = "09 0A 0B 0C FF FF FF FF FF FF FF FF FF FF 00 00 00 00 00";
    {
        const BoardMaps maps = BuildMaps(views);
        FrameRecorder rec;
        SendBoardSetup(maps, views, rec.Sink());
        ASSERT_EQ(rec.frames.size(), 1);
        // The first data byte is 0x10 plus the board, and the fifth is the highest register in use
        // (0x0C here). Then come row 1's eight segment bits, then slots for the hours, minutes and
        // seconds digits in that order, each holding a register or FF.
        EXPECT_EQ(rec.data[0].toStdString(), "10 00 00 00 0C 80 20 08 04 10 40 02 01 FF FF " + tail);
        // Command 01, with length 0x29: the 41 bytes after the start byte.
        EXPECT_TRUE(rec.frames[0].startsWith("0A 10 29 00 01 00"));
    }
    const struct {
        const char *what;
        ControlView clock;
        const char *data;
    } cases[] = {
        {"hours at 20", Clock("TimeEdt", 20, 1, "ч1ч1м1м1с1с1", ""),
         "10 00 00 00 19 80 20 08 04 10 40 02 01 14 15 16 17 18 19 FF"},
        {"row 2", Clock("TimeEdt", 9, 1, "м2м2с2с2", ""),
         "10 00 00 00 0C 00 00 00 00 00 00 00 00 FF FF 09 0A 0B 0C FF"},
        {"reversed counts down", Clock("TimeEdt", 9, -1, "м1м1д1", ""),
         "10 00 00 00 0B 80 20 08 04 10 40 02 01 FF FF 09 08 FF FF 07"},
        {"the time-out", Clock("TimeOutEdt", 9, 1, "с1с1", ""),
         "10 00 00 00 0A FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
    };
    // Each case swaps in another clock and compares only the prefix. With a row 2 mask the segment
    // bytes are zero, since only row 1 is filled. A time-out fills no clock slot.
    for (const auto &c : cases) {
        ControlViews v = views;
        v.back() = c.clock;
        const BoardMaps maps = BuildMaps(v);
        FrameRecorder rec;
        SendBoardSetup(maps, v, rec.Sink());
        ASSERT_EQ(rec.data.size(), 1) << c.what;
        EXPECT_TRUE(rec.data[0].startsWith(c.data)) << c.what << ": " << rec.data[0].toStdString();
    }
    // A time-out at 30..31 raises the highest register to 0x1F. The spin on board 3 adds a second
    // frame whose first data byte and address are both 0x13.
    ControlViews both = views;
    both.push_back(Clock("TimeOutEdt", 30, 1, "с1с1", ""));
    both.push_back(Spin("ScoreLEdt", 0, 1, 9, "0", 3));
    const BoardMaps maps = BuildMaps(both);
    FrameRecorder rec;
    SendBoardSetup(maps, both, rec.Sink());
    ASSERT_EQ(rec.data.size(), 2);
    // Twenty-six bytes as text take two hex digits each, plus a space between bytes.
    EXPECT_EQ(rec.data[0].size(), 26 * 3 - 1);
    EXPECT_TRUE(rec.data[0].startsWith("10 00 00 00 1F FF"));
    EXPECT_TRUE(rec.data[1].startsWith("13 00 00 00 00 FF"));
    EXPECT_TRUE(rec.frames[1].startsWith("0A 13 "));
}

TEST(BoardSetup, AMaskWithoutADigitStopsAtThatBoard)
{
    // The clock on board 1 fails. Board 0's frame is already sent, and board 2 is never reached.
    const ControlViews views = {Spin("PeriodEdt", 0, 1, 9, "0", 0), Clock("TimeEdt", 0, 1, "мм", "", 1),
                                Spin("FollLEdt", 0, 1, 9, "0", 2)};
    const BoardMaps maps = BuildMaps(views);
    FrameRecorder rec;
    EXPECT_THROW(SendBoardSetup(maps, views, rec.Sink()), platform::EConvertError);
    EXPECT_EQ(rec.data.size(), 1);
}

TEST(BoardCommands, SirenAndBlank)
{
    const struct {
        const char *length;
        const char *data;
    } sirens[] = {{"1,0", "E8 03"}, {"0,5", "F4 01"}, {"9,9", "AC 26"}, {"0,0", "00 00"}};
    // The length is in seconds with a comma decimal point and becomes milliseconds, low byte
    // first. For example, "0,5" → 500 = 0x01F4 → F4 01, and "9,9" → 9900 = 0x26AC.
    for (const auto &s : sirens) {
        FrameRecorder rec;
        SendSiren(s.length, rec.Sink());
        EXPECT_EQ(rec.data, QStringList{s.data}) << s.length;
    }
    FrameRecorder bad;
    // A malformed length throws before any frame is sent.
    EXPECT_THROW(SendSiren("1.0x", bad.Sink()), platform::EConvertError);
    EXPECT_TRUE(bad.frames.isEmpty());

    const ControlViews views = {Spin("PeriodEdt", 0, 1, 9, "2", 0), Spin("FollLEdt", 0, 1, 9, "1", 2)};
    const BoardMaps maps = BuildMaps(views);
    FrameRecorder rec;
    // A blank goes to each board present in the maps (0 and 2) as fifty zero bytes. The length
    // 0x39 = 57 covers everything after the start byte.
    SendBlank(maps, rec.Sink());
    ASSERT_EQ(rec.frames.size(), 2);
    const QString zeros = QStringList(QList<QString>(50, "00")).join(' ');
    EXPECT_EQ(rec.data, (QStringList{zeros, zeros}));
    EXPECT_TRUE(rec.frames[0].startsWith("0A 10 39 00 02 00"));
    EXPECT_TRUE(rec.frames[1].startsWith("0A 12 39 00 02 00"));
}

TEST(BoardCommands, SetClockInPackedBcd)
{
    FrameRecorder rec;
    // Each field is sent as packed BCD, with only the year's last two digits (2024 → 24). The
    // frame uses command 04 and length 0x0D.
    SendSetClock(9, 41, 5, 7, 3, 2024, rec.Sink());
    SendSetClock(23, 59, 59, 31, 12, 2099, rec.Sink());
    EXPECT_EQ(rec.data, (QStringList{"09 41 05 07 03 24", "23 59 59 31 12 99"}));
    EXPECT_TRUE(rec.frames[0].startsWith("0A 10 0D 00 04 00 09 41"));
}
