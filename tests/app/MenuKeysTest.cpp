// The main menu from the keyboard alone: the staged program on an X server of its own, with a
// window manager (openbox) and without one, driven through XTest keys only. Alt pressed and let
// go alone puts the keys into the menu bar with "Файл" highlighted, F10 opens "Файл"; Left and
// Right move between the menus, Down or Enter opens one, Enter runs the highlighted item, Esc
// leaves the bar. Alt used with other keys (the hot keys' Ctrl+Alt) leaves the bar alone. Skipped where
// there is no Xvfb or XTest library (and the window-manager variant where openbox is missing).
#include "support/ConsoleOnX.h"
#include "support/WaitFor.h"

#include <QImage>
#include <QThread>
#include <gtest/gtest.h>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Tab presses from the clock edit, which has the focus at start, to "Старт".
constexpr int TabsToStart = 3;

// Keys pressed one after the other (each let go before the next), and the window they open.
struct MenuCase {
    const char *name;
    std::vector<const char *> keys;
    QByteArray opens;
};

void PrintTo(const MenuCase &c, std::ostream *os)
{
    *os << c.name;
}

const MenuCase MenuCases[] = {
    // "Связь" → "Подключение табло".
    {"F10_RightEnter_Port", {"F10", "Right", "Return"}, "Настройки порта"},
    {"Alt_RightDownEnter_Port", {"Alt_L", "Right", "Down", "Return"}, "Настройки порта"},
    // "Файл" → "Настройки", back round from "Помощь".
    {"F10_DownEnter_Settings", {"F10", "Down", "Return"}, "Настройки игры"},
    {"Alt_LeftLeftLeftEnterEnter_Settings",
     {"Alt_L", "Left", "Left", "Left", "Return", "Return"},
     "Настройки игры"},
};

// Keys after which the menu bar has left the keys to the window again: the first key takes them
// into the bar, the others leave it (the first Esc closes an open menu and keeps its name
// marked, as Esc does on the bar). Or keys it never takes: Ctrl and Alt pressed together, as
// for the hot keys.
const MenuCase LeaveCases[] = {
    {"F10_EscapeEscape", {"F10", "Escape", "Escape"}, {}},
    {"Alt_Escape", {"Alt_L", "Escape"}, {}},
    {"Alt_Alt", {"Alt_L", "Alt_L"}, {}},
    {"CtrlAltTogether", {}, {}},
};

class MenuKeys : public testsupport::ConsoleOnX,
                 public ::testing::WithParamInterface<std::tuple<bool, MenuCase>> {
protected:
    void SetUp() override { Start({.windowManager = std::get<0>(GetParam()), .board = true}); }

    // Where "Файл" stands on the menu bar, as the window shows it now.
    QImage FileOnTheBar() const { return x.Grab(main).copy(QRect(0, 0, 40, 20)); }
    // The menu bar's look once the window has painted it: the same in two grabs in a row (a null
    // image when it does not settle).
    QImage SettledBar() const
    {
        QImage bar = FileOnTheBar();
        const bool settled = WaitFor(
            [&] {
                QThread::msleep(200);
                const QImage previous = std::exchange(bar, FileOnTheBar());
                return previous == bar;
            },
            10000);
        return settled ? bar : QImage();
    }
};

class MenuKeysOpen : public MenuKeys {};
class MenuKeysLeave : public MenuKeys {};
class MenuKeysLook : public MenuKeys {};

TEST_P(MenuKeysOpen, KeysAloneOpenTheDialogOfAMenuItem)
{
    const MenuCase &c = std::get<1>(GetParam());
    x.PressMenuKeys(c.keys);
    unsigned long dialog = 0;
    ASSERT_TRUE((dialog = x.WaitShown(c.opens, 20000)) != 0)
        << c.opens.toStdString() << " opens from the keyboard";
    EXPECT_TRUE(x.AwaitFocus(dialog, 20000)) << "the dialog has the keyboard focus";
    x.CloseWindow(dialog);
    EXPECT_TRUE(x.AwaitGone(c.opens, 20000));
}

TEST_P(MenuKeysLeave, TheWindowKeepsTheKeysOnceTheMenuBarIsLeft)
{
    const MenuCase &c = std::get<1>(GetParam());
    const QImage unmarked = SettledBar();
    ASSERT_FALSE(unmarked.isNull()) << "the menu bar is painted";
    if (c.keys.empty())
        x.PressKeys({"Control_L", "Alt_L"});
    x.PressMenuKeys(c.keys);
    // The keys are the window's again once the bar shows no mark; only then are they pressed.
    ASSERT_TRUE(WaitFor([&] { return FileOnTheBar() == unmarked && x.HasFocus(main); }, 10000))
        << "the menu bar gives the keys back; the X server shows:\n"
        << x.Describe(testsupport::MainTitle).toStdString();
    for (int i = 0; i < TabsToStart; ++i)
        x.PressKey("Tab");
    x.PressKey("Return"); // "Старт"
    EXPECT_TRUE(WaitFor([&] { return console.ClockStarted(); }, 20000))
        << "Tab and Enter in the main window start the clock";
}

// The first key marks "Файл" where the operator sees it, the others take the mark away; Ctrl+Alt
// marks nothing.
TEST_P(MenuKeysLook, TheMarkOnTheMenuBarShowsWhileTheBarHasTheKeys)
{
    const MenuCase &c = std::get<1>(GetParam());
    const QImage before = SettledBar();
    ASSERT_FALSE(before.isNull()) << "the menu bar is painted";
    if (c.keys.empty()) {
        x.PressKeys({"Control_L", "Alt_L"});
        QThread::msleep(1000);
        EXPECT_EQ(FileOnTheBar(), before) << "Ctrl+Alt marks no menu";
        return;
    }
    x.PressMenuKeys({c.keys.front()});
    EXPECT_TRUE(WaitFor([&] { return FileOnTheBar() != before; }, 10000)) << "Файл is marked";
    x.PressMenuKeys({c.keys.begin() + 1, c.keys.end()});
    EXPECT_TRUE(WaitFor([&] { return FileOnTheBar() == before; }, 10000)) << "the mark goes";
}

auto Name = [](const ::testing::TestParamInfo<std::tuple<bool, MenuCase>> &info) {
    return std::string(std::get<0>(info.param) ? "WithWindowManager_" : "WithoutWindowManager_") +
           std::get<1>(info.param).name;
};

INSTANTIATE_TEST_SUITE_P(, MenuKeysOpen,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(MenuCases)), Name);
INSTANTIATE_TEST_SUITE_P(, MenuKeysLeave,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(LeaveCases)), Name);
INSTANTIATE_TEST_SUITE_P(, MenuKeysLook,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(LeaveCases)), Name);

} // namespace
