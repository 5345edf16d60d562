// A match run from the keyboard alone: the staged program with the sample layout on an X server
// of its own, with a window manager (openbox) and without one, driven through XTest keys only.
// Which control has the focus is seen as the operator sees it: the control whose look changes
// when a Tab reaches it (its focus mark comes, the mark of the control left goes). Skipped where
// there is no Xvfb or XTest library (and the window-manager variant where openbox is missing).
#include "platform/IniFile.h"
#include "support/ConsoleOnX.h"
#include "support/WaitFor.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The main window's client area as designed; the menu bar stands above it.
constexpr int MainClientHeight = 500;

// Every control of the main window that takes the focus, in the order the window creates them,
// which is the order of Tab. The frame log (Memo1) is hidden, as the sample settings leave it.
const QStringList TabOrder = {
    "TimeEdt",       "TimeOutEdt",  "DeLstL",       "btnStart",     "btnStop",     "btnRestart",
    "btnSound",      "btnEditTime", "btnTimeOut",   "btnGetScore",  "btnSetScore", "btnLDelPlayer",
    "btnRDelPlayer", "btnSwitch",   "btnSendStr",   "btnGetStr",    "ClearL1Edt",  "ClearL2Edt",
    "ClearL3Edt",    "ClearR1Edt",  "ClearR2Edt",   "ClearR3Edt",   "btnOff",      "cbCentr1",
    "cbNarrow1",     "cbFile1",     "strEdt1",      "ScoreREdt",    "ScoreLEdt",   "PeriodEdt",
    "FollREdt",      "FollLEdt",    "cbFile2",      "cbNarrow2",    "cbCentr2",    "cbFile3",
    "cbNarrow3",     "cbCentr3",    "cbFile4",      "cbNarrow4",    "cbCentr4",    "cbFile5",
    "cbNarrow5",     "cbCentr5",    "btnArrowLEdt", "btnArrowREdt", "PP1",         "PP2",
    "PP5",           "PP6",         "PP3",          "PP4",          "PP7",         "PP8",
    "FLCH1",         "FLCH2",       "FLCH3",        "FRCH1",        "FRCH2",       "FRCH3",
    "SLCH3",         "SLCH2",       "SLCH1",        "SLCH4",        "SRCH3",       "SRCH2",
    "SRCH5",         "SRCH4",       "strEdt3",      "strEdt4",      "strEdt5",     "strEdt2",
    "DeLstR",        "GPCheckBox1", "GPCheckBox2",  "GPCheckBox3",  "GPCheckBox4", "GPCheckBox5",
    "GPCheckBox6",   "GPCheckBox7", "GPCheckBox8",  "SLCH7",        "SLCH6",       "SLCH5",
    "SLCH8",         "SRCH7",       "SRCH6",        "SRCH1",        "SRCH8",
};

class KeyboardMatch : public testsupport::ConsoleOnX, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(KELVANE_SOURCE_DIR "/resources/config.ini"),
                                console.File(QStringLiteral("config.ini"))));
        // The main window is the active one before the operator starts, and no control shows the
        // pointer hovering.
        Start({.windowManager = GetParam(), .board = true});
        if (IsSkipped() || HasFatalFailure())
            return;

        // Where the sample layout puts each control, in the window's own coordinates; a map of
        // the window's pixels to the control that covers them.
        const QImage first = x.Grab(main);
        ASSERT_FALSE(first.isNull());
        owner.assign(size_t(first.width()) * size_t(first.height()), -1);
        width = first.width();
        const int clientTop = first.height() - MainClientHeight;
        platform::TIniFile layout(console.File(QStringLiteral("config.ini")));
        for (int i = 0; i < TabOrder.size(); ++i) {
            auto value = [&](const char *key) {
                return layout.ReadInteger(TabOrder[i], QString::fromLatin1(key), -1);
            };
            const QRect r = QRect(value("x"), value("y") + clientTop, value("Width"), value("Height"))
                                .intersected(first.rect());
            ASSERT_FALSE(r.isEmpty()) << TabOrder[i].toStdString();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int px = r.left(); px <= r.right(); ++px)
                    owner[size_t(y) * size_t(width) + size_t(px)] = i;
        }
    }

    // The controls whose pixels differ between the two pictures.
    QSet<int> Changed(const QImage &a, const QImage &b) const
    {
        QSet<int> changed;
        if (a.size() != b.size())
            return changed;
        for (int y = 0; y < a.height(); ++y) {
            const auto *la = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const auto *lb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int px = 0; px < a.width(); ++px)
                if (la[px] != lb[px])
                    if (const int c = owner[size_t(y) * size_t(width) + size_t(px)]; c >= 0)
                        changed.insert(c);
        }
        return changed;
    }
    // How many pixels of the control differ between the two pictures.
    int ChangedPixels(const QImage &a, const QImage &b, int control) const
    {
        int n = 0;
        for (int y = 0; y < a.height() && a.size() == b.size(); ++y)
            for (int px = 0; px < a.width(); ++px)
                n += owner[size_t(y) * size_t(width) + size_t(px)] == control &&
                     a.pixel(px, y) != b.pixel(px, y);
        return n;
    }
    static QString Names(const QSet<int> &controls)
    {
        QStringList names;
        for (int c : controls)
            names << TabOrder[c];
        names.sort();
        return names.join(QLatin1Char(' '));
    }

    // What the window shows once it has settled with the focus on `focused`: nothing changes
    // any more but the focused control itself (a caret blinks there).
    QImage Settled(int focused)
    {
        QImage now = x.Grab(main);
        for (int attempt = 0; attempt < 50; ++attempt) {
            QThread::msleep(60);
            QImage next = x.Grab(main);
            QSet<int> moved = Changed(now, next);
            moved.remove(focused);
            now = next;
            if (moved.isEmpty())
                break;
        }
        return now;
    }

    // After a key that moves the focus from `from`: the one other control whose look changed,
    // or -1 (with what changed in `seen`) when none or several changed within the time.
    int NextFocused(const QImage &before, int from, QString *seen)
    {
        QSet<int> changed;
        const bool one = WaitFor(
            [&] {
                changed = Changed(before, x.Grab(main));
                changed.remove(from);
                return changed.size() == 1;
            },
            5000);
        *seen = Names(changed);
        return one ? *changed.begin() : -1;
    }

    // Walks the whole tab chain with the key, from the focus at start, and expects the controls
    // in the designed order (forwards for Tab, backwards for Shift+Tab) and back to the start.
    void Walk(bool forwards)
    {
        const int n = int(TabOrder.size());
        int at = 0;
        QImage shown = Settled(at);
        for (int step = 1; step <= n; ++step) {
            const int expected = forwards ? step % n : (n - step) % n;
            if (forwards)
                x.PressKey("Tab");
            else
                x.PressKeys({"Shift_L", "Tab"});
            QString seen;
            const int reached = NextFocused(shown, at, &seen);
            ASSERT_EQ(reached, expected)
                << (forwards ? "Tab" : "Shift+Tab") << " from " << TabOrder[at].toStdString()
                << " should reach " << TabOrder[expected].toStdString() << "; changed: ["
                << seen.toStdString() << "]";
            at = reached;
            shown = Settled(at);
            if (TabOrder[at].startsWith(QLatin1String("DeLst"))) {
                // In a grid the arrow keys move between the cells and keep the focus there.
                x.PressKey("Down");
                EXPECT_TRUE(WaitFor([&] { return Changed(shown, x.Grab(main)) == QSet<int>{at}; }, 5000))
                    << "Down in " << TabOrder[at].toStdString();
                shown = Settled(at);
            }
        }
    }

    QString Ini(const QString &section, const QString &key,
                const QString &file = QStringLiteral("Kelvane.ini"))
    {
        return platform::TIniFile(console.File(file)).ReadString(section, key, QStringLiteral("<none>"));
    }
    // Enter presses the focused button, and a board frame with the command follows.
    bool EnterSendsBoardCommand(int command)
    {
        peer.Clear();
        x.PressKey("Return");
        return peer.WaitForFrame(
                   [command](const PeerFrame &f) {
                       return f.kind == PeerFrame::Board && f.command == command;
                   },
                   std::chrono::seconds(20)) >= 0;
    }
    // The clock runs: the state saved every second says so, and its time moves on.
    bool ClockRuns()
    {
        return WaitFor(
            [&] {
                return Ini(QStringLiteral("Timer"), QStringLiteral("Start")) == QLatin1String("1") &&
                       Ini(QStringLiteral("Timer"), QStringLiteral("Time")) != QLatin1String("00:00");
            },
            20000);
    }

private:
    std::vector<int> owner;
    int width = 0;
};

// From the focus at start, the clock edit, Tab alone reaches "Старт" (past the time-out edit and
// the left suspension grid), and Enter starts the clock.
TEST_P(KeyboardMatch, TabReachesStartAndEnterStartsTheClock)
{
    for (int i = 0; i < int(TabOrder.indexOf("btnStart")); ++i)
        x.PressKey("Tab");
    x.PressKey("Return");
    EXPECT_TRUE(ClockRuns());
}

// Shift+Tab alone goes back round the whole window (through the right suspension grid) and
// comes back to "Старт"; Space presses it.
TEST_P(KeyboardMatch, ShiftTabComesBackToStartAndSpaceStartsTheClock)
{
    for (int i = 0; i < int(TabOrder.size() - TabOrder.indexOf("btnStart")); ++i)
        x.PressKeys({"Shift_L", "Tab"});
    x.PressKey("space");
    EXPECT_TRUE(ClockRuns());
}

// Tab reaches every button, edit, grid and check box of the window once, in the designed order,
// leaves each grid, and comes back to the clock edit; Shift+Tab walks the same way back.
TEST_P(KeyboardMatch, TabAndShiftTabWalkEveryControlAndLeaveEachGrid)
{
    SCOPED_TRACE("Tab");
    Walk(true);
    if (HasFatalFailure())
        return;
    SCOPED_TRACE("Shift+Tab");
    Walk(false);
}

// A match run with the keys alone, each control reached with Tab from the focus at start: the
// clock started with Enter and stopped with Space, the siren, a suspended player entered through
// its dialog, the score, the period, a set score and a foul lamp typed or ticked, the image sent
// to the board with "Отправить в табло"; the state the console keeps at its end has it all.
TEST_P(KeyboardMatch, TheOperatorRunsAMatchWithTheKeysAlone)
{
    int at = 0;
    auto tabTo = [&](const char *name) {
        const int to = int(TabOrder.indexOf(QLatin1String(name)));
        for (; at != to; at = (at + 1) % int(TabOrder.size()))
            x.PressKey("Tab");
    };
    tabTo("btnStart");
    x.PressKey("Return");
    ASSERT_TRUE(ClockRuns());
    tabTo("btnStop");
    x.PressKey("space");
    EXPECT_TRUE(WaitFor([&] { return Ini(QStringLiteral("Timer"), QStringLiteral("Start")) == "0"; }, 20000));
    tabTo("btnSound");
    EXPECT_TRUE(EnterSendsBoardCommand(3)); // the siren

    tabTo("btnLDelPlayer");
    x.PressKey("Return");
    unsigned long dialog = 0;
    ASSERT_TRUE((dialog = x.WaitShown("Удаление игрока", 20000)) != 0);
    ASSERT_TRUE(x.AwaitFocus(dialog, 20000));
    x.Type(QStringLiteral("130"));
    x.PressKey("Tab");
    x.PressKey("Return"); // "Удалить"
    ASSERT_TRUE(x.AwaitGone("Удаление игрока", 20000));
    // Back in the main window, on the button that opened the dialog.
    ASSERT_TRUE(x.AwaitFocus(main, 20000));

    tabTo("ScoreLEdt");
    x.Type(QStringLiteral("7"));
    tabTo("PeriodEdt");
    x.Type(QStringLiteral("2"));
    tabTo("PP1");
    x.Type(QStringLiteral("25"));
    tabTo("FLCH1");
    x.PressKey("space");
    tabTo("btnSetScore");
    EXPECT_TRUE(EnterSendsBoardCommand(2)); // the register image

    ASSERT_TRUE(console.Signal(SIGTERM, 20000));
    EXPECT_EQ(Ini(QStringLiteral("Timer"), QStringLiteral("tmul0")), QStringLiteral("30.12.1899 0:01:30"));
    // The controls' values are kept with the layout.
    const QString layout = QStringLiteral("config.ini");
    EXPECT_EQ(Ini(QStringLiteral("ScoreLEdt"), QStringLiteral("Text"), layout), QStringLiteral("7"));
    EXPECT_EQ(Ini(QStringLiteral("PeriodEdt"), QStringLiteral("Text"), layout), QStringLiteral("2"));
    EXPECT_EQ(Ini(QStringLiteral("PP1"), QStringLiteral("Text"), layout), QStringLiteral("25"));
    EXPECT_EQ(Ini(QStringLiteral("FLCH1"), QStringLiteral("Checked"), layout), QStringLiteral("1"));
}

// Each serve arrow shows a focus mark over its glyph when Tab reaches it, and loses it when Tab
// goes on; Space still toggles it.
TEST_P(KeyboardMatch, TheServeArrowsShowAFocusMarkWhenTabReachesThem)
{
    const int left = int(TabOrder.indexOf("btnArrowLEdt")), right = int(TabOrder.indexOf("btnArrowREdt"));
    for (int i = 0; i < left - 1; ++i)
        x.PressKey("Tab");
    const QImage before = Settled(left - 1);
    x.PressKey("Tab");
    const QImage onLeft = Settled(left);
    EXPECT_GT(ChangedPixels(before, onLeft, left), 40) << "the left arrow";
    x.PressKey("Tab");
    const QImage onRight = Settled(right);
    EXPECT_GT(ChangedPixels(onLeft, onRight, right), 40) << "the right arrow";
    EXPECT_EQ(ChangedPixels(before, onRight, left), 0) << "the left arrow, left by Tab";
    x.PressKey("space");
    EXPECT_TRUE(WaitFor([&] { return ChangedPixels(onRight, x.Grab(main), right) > 200; }, 10000))
        << "the right arrow's glyph, toggled";
}

INSTANTIATE_TEST_SUITE_P(, KeyboardMatch, ::testing::Bool(), [](const ::testing::TestParamInfo<bool> &info) {
    return info.param ? "WithWindowManager" : "WithoutWindowManager";
});

} // namespace
