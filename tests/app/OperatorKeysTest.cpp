// The staged program on an X server of its own, with a window manager (openbox) and without one,
// driven as an operator drives it: clicks and keys through XTest. Every form, each time it is
// shown, becomes the active window and takes typed input into its first control; Enter presses
// the button that has the focus. What the operator typed is looked for where it ends up: on the
// test board, in Kelvane.ini, in config.ini. Skipped where there is no Xvfb or XTest library
// (and the window-manager variant where openbox is not installed).
#include "platform/IniFile.h"
#include "support/ConsoleOnX.h"
#include "support/LayoutEditorOnX.h"
#include "support/WaitFor.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testsupport::MainTitle;

// The main window's client area as designed; the menu bar stands above it.
constexpr int MainClientHeight = 500;

class OperatorKeys : public testsupport::ConsoleOnX, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        platform::TIniFile ini(console.File(QStringLiteral("Kelvane.ini")));
        ini.WriteString(QStringLiteral("Setting"), QStringLiteral("TimeOutSiren"), QStringLiteral("1"));
        // The main window is the active one before the operator starts, and the show sequence's
        // first frame has reached the board: the link is up.
        Start({.windowManager = GetParam(), .board = true});
        client_ = x.Geometry(main).bottomLeft() + QPoint(0, 1 - MainClientHeight);
    }

    // A point of the main window's client area, in the form's own coordinates.
    QPoint At(int left, int top) const { return client_ + QPoint(left, top); }
    QString Ini(const QString &section, const QString &key)
    {
        return platform::TIniFile(console.File(QStringLiteral("Kelvane.ini")))
            .ReadString(section, key, QStringLiteral("<none>"));
    }
    bool WaitForIni(const QString &section, const QString &key, const QString &value)
    {
        return WaitFor([&] { return Ini(section, key) == value; }, 20000);
    }
    bool WaitForBoardFrame(const std::function<bool(const PeerFrame &)> &match)
    {
        return peer.WaitForFrame(match, std::chrono::seconds(20)) >= 0;
    }

private:
    QPoint client_;
};

// "Редактировать": the minutes and seconds typed at every showing reach the board, whether
// "Изменить" is clicked or reached with Tab and pressed with Enter.
TEST_P(OperatorKeys, TheGameTimeDialogTakesTheTypedTimeAtEveryShowing)
{
    const struct {
        const char *digits;
        char minutes, seconds;
        bool byKeys;
    } showings[] = {{"1234", 12, 34, false}, {"0506", 5, 6, true}, {"2345", 23, 45, false}};
    for (const auto &s : showings) {
        SCOPED_TRACE(s.digits);
        peer.Clear();
        x.Click(At(250, 202)); // "Редактировать"
        const unsigned long dialog = x.ActiveWindow("Редактирование времени игры");
        ASSERT_NE(dialog, 0u);
        x.Type(QString::fromLatin1(s.digits));
        if (s.byKeys) {
            x.PressKey("Tab");
            x.PressKey("Return");
        } else {
            x.Click(x.Geometry(dialog).topLeft() + QPoint(147, 29)); // "Изменить"
        }
        ASSERT_TRUE(x.AwaitGone("Редактирование времени игры"));
        const QByteArray time = QByteArray("\x97") + s.minutes + s.seconds;
        EXPECT_TRUE(WaitForBoardFrame([&](const PeerFrame &f) {
            return f.kind == PeerFrame::Escaped && f.valid && f.body.startsWith(time);
        }));
    }
}

// "Тайм-Уат" asks for the length; the one typed at every showing runs out and sounds the siren.
TEST_P(OperatorKeys, TheTimeOutDialogTakesTheTypedLengthAtEveryShowing)
{
    for (int showing = 1; showing <= 3; ++showing) {
        SCOPED_TRACE(showing);
        peer.Clear();
        x.Click(At(560, 257)); // "Тайм-Уат"
        ASSERT_NE(x.ActiveWindow("Редактирование таймаута"), 0u);
        x.Type(QStringLiteral("01"));
        x.PressKey("Return"); // in the field: presses nothing
        x.PressKey("Tab");
        x.PressKey("KP_Enter");
        ASSERT_TRUE(x.AwaitGone("Редактирование таймаута"));
        EXPECT_TRUE(WaitForBoardFrame(
            [](const PeerFrame &f) { return f.kind == PeerFrame::Board && f.command == 3; }));
    }
}

// "Удалить игрока": the penalty time typed at every showing fills the next row.
TEST_P(OperatorKeys, TheSuspensionDialogTakesTheTypedTimeAtEveryShowing)
{
    const struct {
        const char *digits;
        const char *saved;
    } showings[] = {
        {"130", "30.12.1899 0:01:30"}, {"200", "30.12.1899 0:02:00"}, {"045", "30.12.1899 0:00:45"}};
    int row = 0;
    for (const auto &s : showings) {
        SCOPED_TRACE(s.digits);
        x.Click(At(237, 422)); // the left "Удалить игрока"
        ASSERT_NE(x.ActiveWindow("Удаление игрока"), 0u);
        x.Type(QString::fromLatin1(s.digits));
        x.PressKey("Tab");
        x.PressKey("Return"); // "Удалить"
        ASSERT_TRUE(x.AwaitGone("Удаление игрока"));
        EXPECT_TRUE(WaitForIni(QStringLiteral("Timer"), QStringLiteral("tmul%1").arg(row),
                               QString::fromLatin1(s.saved)));
        ++row;
    }
}

// "Файл" / "Настройки": the period length typed at every showing is saved by "Сохранить".
TEST_P(OperatorKeys, TheMatchSettingsTakeTheTypedPeriodAtEveryShowing)
{
    for (const char *period : {"15:00", "25:00", "10:00"}) {
        SCOPED_TRACE(period);
        // "Файл" → "Настройки"
        ASSERT_NE(x.OpenFromMenu(MainTitle, {"F10", "Down", "Return"}, "Настройки игры"), 0u);

        x.Type(QString::fromLatin1(period).remove(QLatin1Char(':')));
        x.PressKey("Tab");
        x.PressKey("Tab");
        x.PressKey("Return"); // "Сохранить"
        ASSERT_TRUE(x.AwaitGone("Настройки игры"));
        EXPECT_TRUE(WaitForIni(QStringLiteral("Setting"), QStringLiteral("PeriodLenEdt"),
                               QString::fromLatin1(period)));
    }
}

// "Связь" / "Подключение табло": "Установить" has the focus at every showing; Tab leads to the
// first time-out field, and back on the button Enter sets the port.
TEST_P(OperatorKeys, ThePortSettingsTakeTheTypedTimeOutAtEveryShowing)
{
    for (const char *t1 : {"7", "8", "9"}) {
        SCOPED_TRACE(t1);
        // "Связь" → "Подключение табло"
        ASSERT_NE(x.OpenFromMenu(MainTitle, {"F10", "Right", "Return"}, "Настройки порта"), 0u);

        x.PressKey("Tab");
        x.PressKey("Tab");
        x.Type(QString::fromLatin1(t1));
        x.PressKeys({"Shift_L", "Tab"});
        x.PressKeys({"Shift_L", "Tab"});
        x.PressKey("Return"); // "Установить"
        ASSERT_TRUE(x.AwaitGone("Настройки порта"));
        // The test of the new settings answers with a message box, closed with Enter.
        unsigned long box = 0;
        ASSERT_TRUE(
            WaitFor([&] { return (box = x.ShownWindow("Внимание") | x.ShownWindow("Ошибка")) != 0; }, 20000));
        ASSERT_TRUE(x.AwaitFocus(box, 20000));
        x.PressKey("Return");
        EXPECT_TRUE(WaitFor([&] { return !x.Shown("Внимание") && !x.Shown("Ошибка"); }, 20000));
        EXPECT_TRUE(WaitForIni(QStringLiteral("Param1"), QStringLiteral("t1"), QString::fromLatin1(t1)));
    }
}

// A click on a line in "Файл" mode opens its line editor, which takes what is typed next; the
// line then goes to the board with it.
TEST_P(OperatorKeys, TheLineEditorsTakeTheTypedTextAtEveryShowing)
{
    const struct {
        QPoint file, edit;
        QByteArray title;
    } lines[] = {
        {At(52, 82), At(200, 46), "Редактирование бегущей строки: Строка №1"},
        {At(503, 91), At(577, 39), "Редактирование бегущей строки: Строка №2"},
    };
    for (const auto &line : lines) {
        SCOPED_TRACE(line.title.toStdString());
        x.Click(line.file);
        QString typed;
        for (const char *text : {"AB", "CD", "EF"}) {
            x.Click(line.edit);
            const unsigned long editor = x.ActiveWindow(line.title);
            ASSERT_NE(editor, 0u);
            x.Type(QString::fromLatin1(text));
            typed += QString::fromLatin1(text);
            x.CloseWindow(editor);
            ASSERT_TRUE(x.AwaitGone(line.title));
            peer.Clear();
            x.Click(At(367, 76)); // "Отправить"
            EXPECT_TRUE(WaitFor([&] { return peer.Received().contains(typed.toLatin1()); }, 20000)) << text;
        }
    }
}

// Ctrl+Alt+Q opens the layout editor, whose first control, the save button, takes Enter at
// every showing.
TEST_P(OperatorKeys, TheLayoutEditorTakesEnterOnItsFirstButtonAtEveryShowing)
{
    const QString config = console.File(QStringLiteral("config.ini"));
    for (int showing = 1; showing <= 3; ++showing) {
        SCOPED_TRACE(showing);
        QFile::remove(config);
        const unsigned long editor = testsupport::OpenLayoutEditor(x);
        ASSERT_NE(editor, 0u);
        x.PressKey("Return");
        EXPECT_TRUE(WaitFor([&] { return QFile::exists(config); }, 20000));
        x.CloseWindow(editor);
        ASSERT_TRUE(x.AwaitGone("ConfigForm"));
    }
}

INSTANTIATE_TEST_SUITE_P(, OperatorKeys, ::testing::Bool(), [](const ::testing::TestParamInfo<bool> &info) {
    return info.param ? "WithWindowManager" : "WithoutWindowManager";
});

} // namespace
