// The staged program on an X server of its own, driven through XTest as an operator drives it:
// a player number typed outside its range in the suspension dialog is taken as typed and
// pulled back into the range when the field is left, and a message box under a window manager
// (openbox) is wide enough for its title bar to show the whole title. Skipped where there is no
// Xvfb or XTest library, or no openbox for the variants that need it.
#include "platform/IniFile.h"
#include "support/BoardPeer.h"
#include "support/StagedProgram.h"
#include "support/WaitFor.h"
#include "support/XServer.h"
#include "support/XTitleBar.h"

#include <csignal>
#include <gtest/gtest.h>

namespace {

using testsupport::StagedProgram;
using testsupport::TitledWindow;
using testsupport::XServer;

const QByteArray MainTitle = "Программа управления табло";

// The console on the display, linked to the test board, its main window up and active.
class ConsoleOnX : public ::testing::Test {
protected:
    void Start(bool windowManager)
    {
        if (const QString missing = x.Prepare(windowManager); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(console.Ready());
        console.LinkToBoardAt(peer.Port());
        console.SetDisplay(x.Name());
        ASSERT_TRUE(console.Start());
        const unsigned long main = x.ActiveWindow(MainTitle);
        ASSERT_NE(main, 0u);
        main_ = x.Geometry(main);
        ASSERT_GE(peer.WaitForFrame([](const PeerFrame &) { return true; }, std::chrono::seconds(30)), 0);
    }

    void TearDown() override
    {
        if (console.Running()) {
            EXPECT_TRUE(console.Signal(SIGTERM, 20000));
        }
    }

    // A point of the main window's client area (500 high, below the menu bar).
    QPoint At(int left, int top) const { return main_.bottomLeft() + QPoint(left, top + 1 - 500); }
    bool WaitForSaved(const QString &key, const QString &value)
    {
        const auto saved = [&] {
            return platform::TIniFile(console.File(QStringLiteral("Kelvane.ini")))
                .ReadString(QStringLiteral("Timer"), key, QString());
        };
        const bool found = WaitFor([&] { return saved() == value; }, 20000);
        EXPECT_TRUE(found) << key.toStdString() << " is " << saved().toStdString();
        return found;
    }

    XServer x;
    BoardPeer peer;
    StagedProgram console;

private:
    QRect main_;
};

class PlayerOutsideTheRange : public ConsoleOnX, public ::testing::WithParamInterface<bool> {};

// The left "Удалить игрока" three times: the player field reached with Shift+Tab from the time
// field, the number typed, the field left in one of three ways, and "Удалить" pressed. Each
// suspension fills the next row, saved every second in Kelvane.ini.
TEST_P(PlayerOutsideTheRange, IsPulledBackIntoItWhenTheFieldIsLeft)
{
    Start(GetParam());
    enum class Leave { TabThenEnterOnTheButton, ClickOnTheButton, EnterInTheFieldThenBackToTheButton };
    const struct {
        const char *typed;
        Leave leave;
        const char *saved;
    } showings[] = {{"150", Leave::TabThenEnterOnTheButton, "99"},
                    {"0", Leave::ClickOnTheButton, "1"},
                    {"100", Leave::EnterInTheFieldThenBackToTheButton, "99"}};
    int row = 0;
    for (const auto &s : showings) {
        SCOPED_TRACE(s.typed);
        x.Click(At(237, 422)); // the left "Удалить игрока"
        const unsigned long dialog = x.ActiveWindow("Удаление игрока");
        ASSERT_NE(dialog, 0u);
        x.PressKeys({"Shift_L", "Tab"}); // from the time field back to the player field
        x.Type(QString::fromLatin1(s.typed));
        switch (s.leave) {
        case Leave::TabThenEnterOnTheButton:
            x.PressKey("Tab");
            x.Type(QStringLiteral("130")); // the time field
            x.PressKey("Tab");
            x.PressKey("Return"); // "Удалить"
            break;
        case Leave::ClickOnTheButton:
            x.Click(x.Geometry(dialog).topLeft() + QPoint(183, 40)); // "Удалить"
            break;
        case Leave::EnterInTheFieldThenBackToTheButton:
            x.PressKey("Return"); // in the field: presses nothing
            x.PressKeys({"Shift_L", "Tab"});
            x.PressKeys({"Shift_L", "Tab"});
            x.PressKey("Return"); // "Удалить"
            break;
        }
        ASSERT_TRUE(WaitFor([&] { return !x.Shown("Удаление игрока"); }, 20000));
        WaitForSaved(QStringLiteral("playerl%1").arg(row), QString::fromLatin1(s.saved));
        ++row;
    }
}

INSTANTIATE_TEST_SUITE_P(, PlayerOutsideTheRange, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "WithWindowManager" : "WithoutWindowManager";
                         });

using MessageBoxUnderWindowManager = ConsoleOnX;

// "Связь" / "Подключение табло", "Установить": the test of the port answers with "Внимание".
// Its title shows as wide in its title bar as in the bar of a wide window of the same title.
TEST_F(MessageBoxUnderWindowManager, ShowsItsWholeTitle)
{
    Start(true);
    const QByteArray title = "Внимание";
    int full = 0;
    {
        const TitledWindow wide(x, title, QSize(600, 120));
        ASSERT_NE(x.ActiveWindow(title), 0u);
        ASSERT_TRUE(WaitFor([&] { return (full = testsupport::ShownTitleWidth(x, wide.Id())) > 20; }, 20000));
    }
    ASSERT_TRUE(WaitFor([&] { return !x.Shown(title); }, 20000));

    // Once the console has the keys back: F10, then "Связь" and its first item, "Подключение
    // табло".
    ASSERT_NE(x.OpenFromMenu(MainTitle, {"F10", "Right", "Return"}, "Настройки порта"), 0u)
        << "the port settings are not shown with the keyboard focus";
    x.PressKey("Return"); // "Установить"
    const unsigned long box = x.ActiveWindow(title);
    ASSERT_NE(box, 0u);
    int shown = 0;
    EXPECT_TRUE(WaitFor([&] { return (shown = testsupport::ShownTitleWidth(x, box)) >= full; }, 10000))
        << "shown " << shown << " of " << full << " columns in a box at " << x.Geometry(box) << ", framed at "
        << x.FrameGeometry(box);
    x.PressKey("Return"); // "OK"
    EXPECT_TRUE(WaitFor([&] { return !x.Shown(title); }, 20000));
}

} // namespace
