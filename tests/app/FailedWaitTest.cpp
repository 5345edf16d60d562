// A wait for a window of the X server that fails says what it saw: the staged console on a
// server of its own, with a window manager (openbox) and without one, and a wait for a window
// that never comes. The failure names the windows with the title (here none), the window with
// the keyboard focus (the console's main window), whether a window manager runs, the titled
// windows shown, and what the console printed. Skipped where there is no Xvfb or XTest library
// (and the window-manager variant where openbox is not installed).
#include "support/ConsoleOnX.h"
#include "support/MainTitle.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using testsupport::MainTitle;

class FailedWait : public testsupport::ConsoleOnX, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { Start({.windowManager = GetParam()}); }
};

// The line of the report that starts with the text; empty for none.
std::string Line(const std::string &report, const std::string &start)
{
    const size_t at = report.find("\n" + start);
    return at == std::string::npos ? std::string()
                                   : report.substr(at + 1, report.find('\n', at + 1) - at - 1);
}

TEST_P(FailedWait, SaysWhatTheServerShowedAndWhatTheConsolePrinted)
{
    ::testing::TestPartResultArray failures;
    {
        const ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        EXPECT_EQ(x.ActiveWindow("Нет такого окна", 1000), 0u);
    }
    ASSERT_EQ(failures.size(), 1) << "the failed wait is a failure of the test";
    const std::string report = failures.GetTestPartResult(0).message();
    const std::string title = MainTitle.toStdString();
    EXPECT_NE(report.find("\nno window \"Нет такого окна\", shown or not\n"), std::string::npos) << report;
    EXPECT_NE(Line(report, "keyboard focus: ").find(title), std::string::npos) << report;
    EXPECT_NE(Line(report, "titled windows shown: ").find(title), std::string::npos) << report;
    EXPECT_NE(
        Line(report, "window manager: ")
            .find(GetParam() ? "window manager: running, announced as" : "window manager: none started"),
        std::string::npos)
        << report;
    EXPECT_NE(report.find("\nthe console printed:"), std::string::npos) << report;
    // Nothing pops up over the window; the window manager's check window is none of its pop-ups.
    EXPECT_NE(Line(report, "titled windows shown: ").find("; pop-ups shown: 0"), std::string::npos) << report;

    // A window that is there: mapped, where it stands.
    const std::string described = x.Describe(MainTitle).toStdString();
    const QRect at = x.Geometry(main);
    const std::string where = QStringLiteral("mapped (viewable) at %1,%2 %3x%4")
                                  .arg(at.x())
                                  .arg(at.y())
                                  .arg(at.width())
                                  .arg(at.height())
                                  .toStdString();
    EXPECT_NE(Line("\n" + described, "window ").find(where), std::string::npos) << described;
}

INSTANTIATE_TEST_SUITE_P(, FailedWait, ::testing::Bool(), [](const ::testing::TestParamInfo<bool> &info) {
    return info.param ? "WithWindowManager" : "WithoutWindowManager";
});

} // namespace
