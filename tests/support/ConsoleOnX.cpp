#include "support/ConsoleOnX.h"

#include <csignal>

namespace testsupport {

void ConsoleOnX::Start(bool windowManager)
{
    if (const QString why = x.Prepare(windowManager); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(console.Ready());
    console.SetDisplay(x.Name());
    ASSERT_TRUE(console.Start());
    main = x.ActiveWindow("Программа управления табло");
    ASSERT_NE(main, 0u) << "the main window is not shown with the keyboard focus";
}

void ConsoleOnX::TearDown()
{
    if (console.Running()) {
        EXPECT_TRUE(console.Signal(SIGTERM, 20000));
    }
}

} // namespace testsupport
