// The staged program on an X server of its own, with a window manager (openbox) and without one,
// closed and started again and again: the main window comes back exactly where it was closed,
// frame and all, at the same size; a window that was moved is saved where it stands and comes
// back there. Skipped where there is no Xvfb or XTest library (and the window-manager variant
// where openbox is not installed).
#include "platform/IniFile.h"
#include "support/StagedProgram.h"
#include "support/WaitFor.h"
#include "support/XServer.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using testsupport::StagedProgram;
using testsupport::XServer;

const QByteArray MainTitle = "Программа управления табло";
const QByteArray TimeTitle = "Редактирование времени игры";
// The main window's client area as designed; the menu bar stands above it.
constexpr int MainClientHeight = 500;
const QString Windwos = QStringLiteral("Windwos");

class WindowPlace : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (const QString missing = x.Prepare(GetParam()); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(console.Ready());
        console.SetDisplay(x.Name());
    }

    void TearDown() override
    {
        if (console.Running()) {
            EXPECT_TRUE(console.Signal(SIGTERM, 20000));
        }
    }

    // Starts the console and waits until its main window is up, active and stands still (under
    // a window manager, in its frame). 0 when it does not come.
    unsigned long StartAndWaitUntilPlaced()
    {
        if (!console.Start())
            return 0;
        const unsigned long main = x.ActiveWindow(MainTitle);
        if (!main)
            return 0;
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
    void Save(QPoint at)
    {
        platform::TIniFile ini = Ini();
        ini.WriteInteger(Windwos, QStringLiteral("Left"), at.x());
        ini.WriteInteger(Windwos, QStringLiteral("Top"), at.y());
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

    XServer x;
    StagedProgram console;
};

// Restart after restart the window stands with its frame where the file says, and the close
// writes the place and size it found: the same. The top edge starts a little below the top of
// the screen, where a window whose frame was lost at every restart soon has its title bar and
// menu off the screen.
TEST_P(WindowPlace, TheWindowComesBackWhereItWasClosed)
{
    const QPoint start(100, 15);
    Save(start);
    QSize size;
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        const unsigned long main = StartAndWaitUntilPlaced();
        ASSERT_NE(main, 0u) << console.Output().toStdString();
        EXPECT_EQ(x.FrameGeometry(main).topLeft(), start);
        Close();
        const QRect saved = Saved();
        EXPECT_EQ(saved.topLeft(), start);
        if (run == 0)
            size = saved.size();
        EXPECT_EQ(saved.size(), size);
    }
    EXPECT_FALSE(size.isEmpty());
}

// The operator moves the window; the close saves it where it stands, and the next start puts
// it back there, frame and all.
TEST_P(WindowPlace, AMovedWindowIsSavedWhereItStands)
{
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
        ASSERT_TRUE(WaitFor([&] { return (dialog = x.ShownWindow(TimeTitle)) != 0; }, 20000));
        WaitUntilStill(dialog);
        const QRect frame = x.FrameGeometry(dialog);
        const QSize thickness = frame.size() - x.Geometry(dialog).size();
        if (showing == 0)
            first = frame;
        EXPECT_EQ(frame, first);
        EXPECT_LE(std::abs(frame.center().x() - screenCentre.x()), thickness.width() / 2 + 1) << frame;
        EXPECT_LE(std::abs(frame.center().y() - screenCentre.y()), thickness.height() / 2 + 1) << frame;
        x.CloseWindow(dialog);
        ASSERT_TRUE(WaitFor([&] { return !x.Shown(TimeTitle); }, 20000));
    }
}

INSTANTIATE_TEST_SUITE_P(, WindowPlace, ::testing::Bool(), [](const ::testing::TestParamInfo<bool> &info) {
    return info.param ? "WithWindowManager" : "WithoutWindowManager";
});

} // namespace
