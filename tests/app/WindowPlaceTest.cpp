// The staged program on an X server of its own, with a window manager (openbox) and without one,
// closed and started again and again: the main window comes back exactly where it was closed,
// frame and all, at the same size, with the frame log shown (the window then grows to hold it)
// and without; a window that was moved is saved where it stands and comes back there; a saved
// size too small for a usable window gives the smallest window that shows its menu bar whole.
// Skipped where there is no Xvfb or XTest library (and the window-manager variant where openbox
// is not installed).
#include "platform/IniFile.h"
#include "support/ConsoleOnX.h"
#include "support/WaitFor.h"

#include <QFile>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace {

using testsupport::MainTitle;
const QByteArray TimeTitle = "Редактирование времени игры";
// The main window's client area as designed; the menu bar stands above it.
constexpr int MainClientHeight = 500;
const QString Windwos = QStringLiteral("Windwos");

class WindowPlace : public testsupport::ConsoleOnX, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { Ready(GetParam()); }

    // Starts the console and waits until its main window is up, active and stands still (under
    // a window manager, in its frame). 0 when it does not come.
    unsigned long StartAndWaitUntilPlaced()
    {
        Start({.windowManager = GetParam()});
        if (main)
            WaitUntilStill(main);
        return main;
    }
    // Waits until the window's frame has kept its place for a while.
    void WaitUntilStill(unsigned long window)
    {
        QRect last = x.FrameGeometry(window);
        int still = 0;
        WaitFor(
            [&] {
                const QRect now = x.FrameGeometry(window);
                still = now == last ? still + 1 : 0;
                last = now;
                return still >= 5;
            },
            10000, 100);
    }
    void Close() { ASSERT_TRUE(console.Signal(SIGTERM, 20000)) << console.Output().toStdString(); }

    platform::TIniFile Ini() const { return platform::TIniFile(console.File(QStringLiteral("Kelvane.ini"))); }
    // A first start: no saved window, the frame log shown or not.
    void Fresh(bool frameLog)
    {
        QFile::remove(console.File(QStringLiteral("Kelvane.ini")));
        Ini().WriteInteger(QStringLiteral("Setting"), QStringLiteral("Memo"), frameLog ? 1 : 0);
    }
    void Save(const char *key, int value) { Ini().WriteInteger(Windwos, QLatin1String(key), value); }
    void Save(QPoint at)
    {
        Save("Left", at.x());
        Save("Top", at.y());
    }
    QRect Saved() const
    {
        const platform::TIniFile ini = Ini();
        return {ini.ReadInteger(Windwos, QStringLiteral("Left"), -1),
                ini.ReadInteger(Windwos, QStringLiteral("Top"), -1),
                ini.ReadInteger(Windwos, QStringLiteral("Width"), -1),
                ini.ReadInteger(Windwos, QStringLiteral("Height"), -1)};
    }
    // Moves the window as its operator can: by its title bar under a window manager; without
    // one only a program can move it.
    void MoveBy(unsigned long window, QPoint by)
    {
        const QRect frame = x.FrameGeometry(window);
        const QRect client = x.Geometry(window);
        if (GetParam()) {
            // The middle of the title bar, between the frame's top and the window.
            const QPoint grip(frame.center().x(), (frame.top() + client.top()) / 2);
            ASSERT_GT(client.top() - frame.top(), 4) << "no title bar above the window";
            x.Drag(grip, grip + by);
        } else {
            x.MoveWindow(window, client.topLeft() + by);
        }
        WaitUntilStill(window);
    }
};

// Restart after restart the window stands with its frame where the file says (0, 0 on a first
// start), and the close writes the place it found and the size the window has: the same place,
// and from the first close on the same size. With the frame log shown the window grows as it
// opens, which must not move its frame. A frame partly off the screen, as the operator can drag
// it, stays there; the top edge a little below the top of the screen is where a window whose
// frame was lost at every restart soon has its title bar and menu off the screen.
TEST_P(WindowPlace, TheWindowComesBackWhereItWasClosed)
{
    const struct {
        const char *name;
        std::optional<QPoint> saved; // none: a first start
        int height;                  // a saved height, or 0 for none
    } places[] = {
        {"first start", std::nullopt, 0},
        {"frame partly off the screen", QPoint(-1, -20), 0},
        {"top edge near the screen's", QPoint(100, 15), 0},
        {"saved without the frame log", QPoint(100, 100), 518},
    };
    for (const bool frameLog : {false, true}) {
        for (const auto &place : places) {
            SCOPED_TRACE(testing::Message() << place.name << (frameLog ? ", frame log shown" : ""));
            Fresh(frameLog);
            if (place.saved)
                Save(*place.saved);
            if (place.height)
                Save("Height", place.height);
            const QPoint at = place.saved.value_or(QPoint(0, 0));
            QSize size;
            for (int run = 0; run < 3; ++run) {
                SCOPED_TRACE(testing::Message() << "run " << run);
                const unsigned long main = StartAndWaitUntilPlaced();
                ASSERT_NE(main, 0u) << console.Output().toStdString();
                const QRect shown = x.Geometry(main);
                EXPECT_EQ(x.FrameGeometry(main).topLeft(), at) << "the window inside stands at " << shown;
                Close();
                const QRect saved = Saved();
                EXPECT_EQ(saved.topLeft(), at);
                EXPECT_EQ(saved.size(), shown.size());
                if (run == 0)
                    size = saved.size();
                EXPECT_EQ(saved.size(), size);
            }
            EXPECT_FALSE(size.isEmpty());
        }
    }
}

// The operator moves the window; the close saves it where it stands, and the next start puts
// it back there, frame and all.
TEST_P(WindowPlace, AMovedWindowIsSavedWhereItStands)
{
    for (const bool frameLog : {false, true}) {
        SCOPED_TRACE(frameLog ? "frame log shown" : "no frame log");
        Fresh(frameLog);
        Save(QPoint(100, 100));
        unsigned long main = StartAndWaitUntilPlaced();
        ASSERT_NE(main, 0u) << console.Output().toStdString();
        const QRect before = x.FrameGeometry(main);
        MoveBy(main, QPoint(70, 45));
        const QRect moved = x.FrameGeometry(main);
        ASSERT_NE(moved.topLeft(), before.topLeft()) << "the window did not move";
        Close();
        EXPECT_EQ(Saved().topLeft(), moved.topLeft());

        main = StartAndWaitUntilPlaced();
        ASSERT_NE(main, 0u) << console.Output().toStdString();
        EXPECT_EQ(x.FrameGeometry(main), moved);
        Close();
        EXPECT_EQ(Saved().topLeft(), moved.topLeft());
    }
}

// A dialog that stands in the middle of the screen stands at the same place at every showing,
// frame and all, and its middle is off the screen's middle by no more than the thickness of its
// frame (whose size is not known before the window manager has framed the window).
TEST_P(WindowPlace, ACentredDialogStandsInTheMiddleAtEveryShowing)
{
    Save(QPoint(0, 0));
    const unsigned long main = StartAndWaitUntilPlaced();
    ASSERT_NE(main, 0u) << console.Output().toStdString();
    // "Редактировать" in the main window's client area, which the menu bar stands above.
    const QPoint edit = x.Geometry(main).bottomLeft() + QPoint(250, 1 - MainClientHeight + 202);
    const QPoint screenCentre = QRect(0, 0, 1024, 768).center(); // the test server's screen
    QRect first;
    for (int showing = 0; showing < 3; ++showing) {
        SCOPED_TRACE(testing::Message() << "showing " << showing);
        x.Click(edit);
        unsigned long dialog = 0;
        ASSERT_TRUE((dialog = x.WaitShown(TimeTitle, 20000)) != 0);
        WaitUntilStill(dialog);
        const QRect frame = x.FrameGeometry(dialog);
        const QSize thickness = frame.size() - x.Geometry(dialog).size();
        if (showing == 0)
            first = frame;
        EXPECT_EQ(frame, first);
        EXPECT_LE(std::abs(frame.center().x() - screenCentre.x()), thickness.width() / 2 + 1) << frame;
        EXPECT_LE(std::abs(frame.center().y() - screenCentre.y()), thickness.height() / 2 + 1) << frame;
        x.CloseWindow(dialog);
        ASSERT_TRUE(x.AwaitGone(TimeTitle, 20000));
    }
}

// A saved width or height too small for a usable window, as a damaged or hand-edited file can
// hold, gives the smallest window that shows its menu bar whole: the window shows, its menu bar
// reads as the designed window's does, the close saves the size it has and the next start opens
// at that size again.
TEST_P(WindowPlace, ATooSmallSavedSizeGivesAWindowThatShowsItsMenuBarWhole)
{
    // The menu bar of the designed window: the rows above the client area, as far as its last
    // menu's caption reaches (the bar is the same colour from there on to its right end).
    Fresh(false);
    unsigned long main = StartAndWaitUntilPlaced();
    ASSERT_NE(main, 0u) << console.Output().toStdString();
    const QImage designed = x.Grab(main);
    Close();
    const int barHeight = designed.height() - MainClientHeight;
    ASSERT_GT(barHeight, 0) << designed.size();
    const QImage bar = designed.copy(0, 0, designed.width(), barHeight);
    int captions = bar.width() - 1;
    while (captions > 0 &&
           bar.copy(captions - 1, 0, 1, barHeight) == bar.copy(bar.width() - 1, 0, 1, barHeight))
        --captions;
    ASSERT_GT(captions, 0) << "the menu bar shows no caption";
    const QImage wholeBar = bar.copy(0, 0, captions, barHeight);

    const struct {
        const char *name;
        std::optional<int> width, height;
    } sizes[] = {
        {"Width=0", 0, std::nullopt},  {"Width=-5", -5, std::nullopt}, {"Width=50", 50, std::nullopt},
        {"Height=0", std::nullopt, 0}, {"Width=0, Height=0", 0, 0},
    };
    // Two starts from the saved size; a case that fails stops there, and the next case runs.
    const auto startTwice = [&] {
        QSize size;
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(testing::Message() << "run " << run);
            const unsigned long window = StartAndWaitUntilPlaced();
            if (!window) {
                const QString output = console.Output();
                EXPECT_TRUE(console.Signal(SIGTERM, 20000)); // the next case starts afresh
                FAIL() << "no main window shown\n" << output.toStdString();
            }
            const QImage shown = x.Grab(window);
            Close();
            ASSERT_GE(shown.width(), captions) << "the window is " << shown.size();
            ASSERT_GE(shown.height(), barHeight) << "the window is " << shown.size();
            EXPECT_EQ(shown.copy(0, 0, captions, barHeight), wholeBar)
                << "the menu bar is not shown whole in a window of " << shown.size();
            EXPECT_EQ(Saved().size(), shown.size());
            if (run == 0)
                size = shown.size();
            EXPECT_EQ(shown.size(), size);
        }
    };
    for (const bool frameLog : {false, true}) {
        for (const auto &saved : sizes) {
            SCOPED_TRACE(testing::Message() << saved.name << (frameLog ? ", frame log shown" : ""));
            Fresh(frameLog);
            if (saved.width)
                Save("Width", *saved.width);
            if (saved.height)
                Save("Height", *saved.height);
            startTwice();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, WindowPlace, ::testing::Bool(), [](const ::testing::TestParamInfo<bool> &info) {
    return info.param ? "WithWindowManager" : "WithoutWindowManager";
});

} // namespace
