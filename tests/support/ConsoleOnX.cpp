#include "support/ConsoleOnX.h"

#include <csignal>

namespace testsupport {

ConsoleOnX::ConsoleOnX()
{
    x.SetWitness([this] {
        const QString printed = console.Output();
        return QStringLiteral("the console printed:") +
               (printed.isEmpty() ? QStringLiteral(" nothing") : QLatin1Char('\n') + printed);
    });
}

void ConsoleOnX::Start(bool windowManager)
{
    if (const QString why = x.Prepare(windowManager); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(console.Ready());
    console.SetDisplay(x.Name());
    ASSERT_TRUE(console.Start());
    main = x.ActiveWindow(MainTitle);
    ASSERT_NE(main, 0u);
}

void ConsoleOnX::TearDown()
{
    if (console.Running()) {
        EXPECT_TRUE(console.Signal(SIGTERM, 20000));
    }
}

} // namespace testsupport
