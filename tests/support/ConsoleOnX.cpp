/*
 * Implements the fixture's steps: a witness that adds the console's printed output to a failed
 * wait on the X server, a one-time readying of the server, a launch with an optional link to the
 * test board, and a SIGTERM at tear-down.
 */
#include "support/ConsoleOnX.h"

#include <csignal>

namespace testsupport {

ConsoleOnX::ConsoleOnX(const QString &folder) : console(folder)
{
    x.SetWitness([this] {
        const QString printed = console.Output();
        return QStringLiteral("the console printed:") +
               (printed.isEmpty() ? QStringLiteral(" nothing") : QLatin1Char('\n') + printed);
    });
}

void ConsoleOnX::Ready(bool windowManager)
{
    // GTEST_SKIP and a failed ASSERT return only from Ready, leaving ready_ false, which Start
    // checks to stop as well.
    if (const QString why = x.Prepare(windowManager); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(console.Ready());
    ready_ = true;
}

void ConsoleOnX::Start(const Launch &launch)
{
    if (!ready_) {
        Ready(launch.windowManager);
        if (!ready_)
            return;
    }
    // Reset on every start, so a restart does not keep the previous run's window.
    main = 0;
    if (launch.board)
        console.LinkToBoardAt(peer.Port());
    console.SetDisplay(x.Name());
    x.Move(QPoint(1023, 767));
    ASSERT_TRUE(console.Start());
    if (launch.until != Until::Started) {
        main = launch.until == Until::Active ? x.ActiveWindow(MainTitle) : x.WaitShown(MainTitle);
        ASSERT_NE(main, 0u);
    }
    if (launch.board) {
        // Any frame counts; WaitForFrame gives -1 after 30 seconds without one.
        ASSERT_GE(peer.WaitForFrame([](const PeerFrame &) { return true; }, std::chrono::seconds(30)), 0)
            << "no frame reached the board; the console printed: " << console.Output().toStdString();
    }
}

void ConsoleOnX::TearDown()
{
    if (console.Running()) {
        EXPECT_TRUE(console.Signal(SIGTERM, 20000));
    }
}

} // namespace testsupport
