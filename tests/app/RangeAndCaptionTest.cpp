// The staged program on an X server of its own, driven through XTest as an operator drives it:
// a player number typed outside its range in the suspension dialog is taken as typed and
// pulled back into the range when the field is left, digits typed short of a field's length
// under a mask that puts the empty positions first are used and saved with the blanks in front
// (with a window manager and without one), and a message box under a window manager
// (openbox) is wide enough for its title bar to show the whole title. Skipped where there is no
// Xvfb or XTest library, or no openbox for the variants that need it.
#include "platform/IniFile.h"
#include "support/ConsoleOnX.h"
#include "support/WaitFor.h"
#include "support/XTitleBar.h"

#include <QFile>
#include <gtest/gtest.h>
#include <string>

namespace {

using testsupport::MainTitle;
using testsupport::TitledWindow;

// The console on the display, linked to the test board.
class LinkedConsoleOnX : public testsupport::ConsoleOnX {
protected:
    // A point of the main window's client area (500 high, below the menu bar).
    QPoint At(int left, int top) const { return x.Geometry(main).bottomLeft() + QPoint(left, top + 1 - 500); }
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
};

// With a window manager and without one.
class LinkedConsoleOnEither : public LinkedConsoleOnX, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { Start({.windowManager = GetParam(), .board = true}); }
};

class PlayerOutsideTheRange : public LinkedConsoleOnEither {};

// The left "Удалить игрока" three times: the player field reached with Shift+Tab from the time
// field, the number typed, the field left in one of three ways, and "Удалить" pressed. Each
// suspension fills the next row, saved every second in Kelvane.ini.
TEST_P(PlayerOutsideTheRange, IsPulledBackIntoItWhenTheFieldIsLeft)
{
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
        ASSERT_TRUE(x.AwaitGone("Удаление игрока", 20000));
        WaitForSaved(QStringLiteral("playerl%1").arg(row), QString::fromLatin1(s.saved));
        ++row;
    }
}

// The name of a variant: with the window manager or without one.
std::string WindowManagerName(const ::testing::TestParamInfo<bool> &info)
{
    return info.param ? "WithWindowManager" : "WithoutWindowManager";
}

INSTANTIATE_TEST_SUITE_P(, PlayerOutsideTheRange, ::testing::Bool(), WindowManagerName);

class DigitsTypedShort : public LinkedConsoleOnEither {};

// "Настройки игры" from the keys (F10, Down, Enter): "500" typed into the period length, which
// reads " 5:00", the count down ticked, "7" typed into the time-out length, which reads " 7",
// and "Сохранить". Kelvane.ini holds both with the blank in front. "Сброс" then puts 5:00 on the
// clock and "Старт" runs it; "Тайм-Уат" asks for the length, "5" typed, "Изменить": the time-out
// starts (it stops the clock) without an error box. With "Автозапуск таймаута" ticked after
// that, "Тайм-Уат" takes the saved " 7" and starts the time-out at once.
TEST_P(DigitsTypedShort, AreTakenWithTheEmptyPositionsFirst)
{
    const QByteArray settings = "Настройки игры", errorBox = "Kelvane";
    const QString ini = QStringLiteral("Kelvane.ini");
    // Back in the main window once the dialog is gone; the focus where it was before.
    auto backInMain = [&](const QByteArray &dialog) {
        return x.AwaitGone(dialog, 20000) && x.AwaitFocus(main, 20000);
    };
    // The clock stops (the time-out's start stops it) or the error box comes.
    auto clockStopsOrBox = [&] {
        WaitFor(
            [&] {
                return x.Shown(errorBox) ||
                       platform::TIniFile(console.File(ini))
                               .ReadString(QStringLiteral("Timer"), QStringLiteral("Start"), QString()) ==
                           QLatin1String("0");
            },
            20000);
        return !x.Shown(errorBox);
    };
    // Tab n times, or Shift+Tab -n times.
    auto tabs = [&](int n) {
        for (int i = 0; i < n; ++i)
            x.PressKey("Tab");
        for (int i = 0; i < -n; ++i)
            x.PressKeys({"Shift_L", "Tab"});
    };

    ASSERT_NE(x.OpenFromMenu(MainTitle, {"F10", "Down", "Return"}, settings), 0u);
    x.Type(QStringLiteral("500")); // the period length has the keys, its text selected
    tabs(4);                       // past the siren length and the two buttons
    x.PressKey("space");           // "Обратный отсчет времени"
    tabs(2);                       // past "Сирена в конце периода"
    x.Type(QStringLiteral("7"));   // the time-out length
    tabs(-4);
    x.PressKey("Return"); // "Сохранить"
    ASSERT_TRUE(backInMain(settings));
    // The lines as written: the reader drops the blanks around a value.
    auto onDisk = [&](const char *key) {
        QFile f(console.File(ini));
        const QByteArray line = "\n" + QByteArray(key) + '=';
        const QByteArray all = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        const qsizetype at = all.indexOf(line);
        return at < 0 ? QByteArray() : all.mid(at + 1, all.indexOf('\r', at) - at - 1);
    };
    EXPECT_TRUE(console.WaitForFileText(ini, QStringLiteral("\r\nPeriodLenEdt= 5:00\r\n"), 20000))
        << "[" << onDisk("PeriodLenEdt").toStdString() << "]";
    EXPECT_TRUE(console.WaitForFileText(ini, QStringLiteral("\r\nTimeOutCnt= 7\r\n"), 20000))
        << "[" << onDisk("TimeOutCnt").toStdString() << "]";

    // The clock edit has the keys: "Сброс" is the fifth control after it, "Старт" the third.
    tabs(5);
    x.PressKey("Return"); // "Сброс"
    ASSERT_TRUE(WaitForSaved(QStringLiteral("Time"), QStringLiteral("5:00")));
    tabs(-2);
    x.PressKey("Return"); // "Старт"
    ASSERT_TRUE(WaitForSaved(QStringLiteral("Start"), QStringLiteral("1"))) << "the clock did not start";
    ASSERT_FALSE(x.Shown(errorBox));

    tabs(5);
    x.PressKey("Return"); // "Тайм-Уат"
    ASSERT_NE(x.ActiveWindow("Редактирование таймаута"), 0u);
    x.Type(QStringLiteral("5"));
    x.PressKey("Tab");
    x.PressKey("Return"); // "Изменить"
    EXPECT_TRUE(clockStopsOrBox()) << "an error box instead of the time-out";
    ASSERT_TRUE(backInMain("Редактирование таймаута"));

    // "Автозапуск таймаута": the seventh control after the period length.
    ASSERT_NE(x.OpenFromMenu(MainTitle, {"F10", "Down", "Return"}, settings), 0u);
    tabs(7);
    x.PressKey("space");
    tabs(-5);
    x.PressKey("Return"); // "Сохранить"
    ASSERT_TRUE(backInMain(settings));
    // "Тайм-Уат" has the keys again: "Старт" is five controls back.
    tabs(-5);
    x.PressKey("Return"); // "Старт"
    ASSERT_TRUE(WaitForSaved(QStringLiteral("Start"), QStringLiteral("1"))) << "the clock did not start";
    tabs(5);
    x.PressKey("Return"); // "Тайм-Уат", no dialog
    EXPECT_TRUE(clockStopsOrBox()) << "an error box instead of the time-out";
    EXPECT_FALSE(x.Shown("Редактирование таймаута"));
}

INSTANTIATE_TEST_SUITE_P(, DigitsTypedShort, ::testing::Bool(), WindowManagerName);

class MessageBoxUnderWindowManager : public LinkedConsoleOnX {
protected:
    void SetUp() override { Start({.windowManager = true, .board = true}); }
};

// "Связь" / "Подключение табло", "Установить": the test of the port answers with "Внимание".
// Its title shows as wide in its title bar as in the bar of a wide window of the same title.
TEST_F(MessageBoxUnderWindowManager, ShowsItsWholeTitle)
{
    const QByteArray title = "Внимание";
    int full = 0;
    {
        const TitledWindow wide(x, title, QSize(600, 120));
        // A bare window of the test's own, launched by no one: the window manager may leave the
        // focus where it is when it maps it (on a loaded machine, say), so it is made active as
        // a task bar would, once it is shown.
        ASSERT_NE(x.WaitShown(title), 0u);
        x.Activate(wide.Id());
        ASSERT_NE(x.ActiveWindow(title), 0u);
        ASSERT_TRUE(WaitFor([&] { return (full = testsupport::ShownTitleWidth(x, wide.Id())) > 20; }, 20000));
    }
    ASSERT_TRUE(x.AwaitGone(title, 20000));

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
    EXPECT_TRUE(x.AwaitGone(title, 20000));
}

} // namespace
