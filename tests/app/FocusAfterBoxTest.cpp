// After a message box or the save dialog closes, the window that had the keys takes them again:
// the staged program on an X server of its own, with a window manager (openbox) and without one.
// Without a window manager nothing but the program itself gives the focus back. A box comes from
// the port settings, set from the keyboard (the "Внимание" box of a successful test, or the
// application's error box for a time-out that is not a number), or comes up as the program
// starts; Enter closes it, and then Tab and Enter alone start the clock in the main window. The
// save dialog comes from the layout editor, and the editor takes the keys after it. Skipped where
// there is no Xvfb or XTest library (and the window-manager variant where openbox is not
// installed).
#include "platform/IniFile.h"
#include "support/ConsoleOnX.h"
#include "support/LayoutEditorOnX.h"
#include "support/WaitFor.h"

#include <QFile>
#include <gtest/gtest.h>
#include <ostream>
#include <tuple>

namespace {

using testsupport::MainTitle;

const QByteArray PortTitle = "Настройки порта";
const QByteArray SaveTitle = "Сохранить как";
// The application's error box.
const QByteArray AppTitle = "Kelvane";
// Tab presses from the clock edit, which has the focus at start, to "Старт".
constexpr int TabsToStart = 3;

// Where the box comes from: what the operator types into the first time-out field of the port
// settings, or, without a time-out, a register list that does not convert, whose error box
// comes up as the program starts. And the box's title.
struct BoxCase {
    const char *name;
    const char *timeOut;
    QByteArray boxTitle;
};

void PrintTo(const BoxCase &c, std::ostream *os)
{
    *os << c.name;
}

const BoxCase Cases[] = {
    {"PortChosenBox", "7", "Внимание"},
    {"ConversionErrorBox", "x", "Kelvane"},
    {"StartUpErrorBox", nullptr, "Kelvane"},
};

class FocusAfterBox : public testsupport::ConsoleOnX,
                      public ::testing::WithParamInterface<std::tuple<bool, BoxCase>> {
protected:
    void SetUp() override
    {
        if (!std::get<1>(GetParam()).timeOut) {
            platform::TIniFile layout(console.File(QStringLiteral("config.ini")));
            layout.WriteString(QStringLiteral("DeLstL"), QStringLiteral("numberRegister"),
                               QStringLiteral("32; 33"));
            layout.WriteString(QStringLiteral("DeLstL"), QStringLiteral("Visible"), QStringLiteral("1"));
        }
        // The box that comes up as the program starts may have the keys.
        Start({.windowManager = std::get<0>(GetParam()), .board = true, .until = Until::Shown});
    }
};

TEST_P(FocusAfterBox, TheMainWindowTakesTheKeysOnceTheBoxIsClosedWithEnter)
{
    const BoxCase &c = std::get<1>(GetParam());
    if (c.timeOut) {
        // Once the main window has the keys: F10, then the first item of "Связь".
        ASSERT_NE(x.OpenFromMenu(MainTitle, {"F10", "Right", "Return"}, PortTitle), 0u);
        // "Установить" has the focus; two Tabs lead to the first time-out field.
        x.PressKey("Tab");
        x.PressKey("Tab");
        x.Type(QString::fromLatin1(c.timeOut));
        x.PressKeys({"Shift_L", "Tab"});
        x.PressKeys({"Shift_L", "Tab"});
        x.PressKey("Return");
        ASSERT_TRUE(x.AwaitGone(PortTitle, 20000));
    }
    // The pointer rests off every window, as it does for an operator at the keyboard: keys that
    // reach no focused window go to none.
    x.Move(QPoint(1023, 767));

    unsigned long box = 0;
    ASSERT_TRUE((box = x.WaitShown(c.boxTitle, 20000)) != 0) << c.boxTitle.toStdString();
    ASSERT_TRUE(x.AwaitFocus(box, 20000)) << "the box has the keyboard focus";
    x.PressKey("Return");
    ASSERT_TRUE(x.AwaitGone(c.boxTitle, 20000));

    EXPECT_TRUE(x.AwaitFocus(main, 10000)) << "the keyboard focus is back in the main window";
    for (int i = 0; i < TabsToStart; ++i)
        x.PressKey("Tab");
    x.PressKey("Return"); // "Старт"
    EXPECT_TRUE(WaitFor([&] { return console.ClockStarted(); }, 20000))
        << "Tab and Enter in the main window start the clock";
}

INSTANTIATE_TEST_SUITE_P(, FocusAfterBox, ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(Cases)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, BoxCase>> &info) {
                             return std::string(std::get<0>(info.param) ? "WithWindowManager_"
                                                                        : "WithoutWindowManager_") +
                                    std::get<1>(info.param).name;
                         });

// The layout editor's "Сохранить в директорию" opens the save dialog, which offers config.ini in
// the program's folder. Enter saves the layout there and closes the dialog; or a name typed in a
// folder that does not exist closes it, and the application's error box answers, closed with
// Enter. Then the editor takes the keys again: Shift+Tab and Enter press its "Сохранить", which
// writes config.ini anew.
class FocusAfterSaveDialog : public testsupport::ConsoleOnX,
                             public ::testing::WithParamInterface<std::tuple<bool, bool>> {
protected:
    void SetUp() override { Start({.windowManager = std::get<0>(GetParam())}); }
};

TEST_P(FocusAfterSaveDialog, TheLayoutEditorTakesTheKeysOnceTheDialogIsClosedWithEnter)
{
    const bool intoMissingFolder = std::get<1>(GetParam());
    const unsigned long editor = testsupport::OpenLayoutEditor(x);
    ASSERT_NE(editor, 0u);
    x.Move(QPoint(1023, 767));
    const QString config = console.File(QStringLiteral("config.ini"));
    QFile::remove(config);
    x.PressKey("Tab");
    x.PressKey("Return"); // "Сохранить в директорию"
    unsigned long dialog = 0;
    ASSERT_TRUE((dialog = x.WaitShown(SaveTitle, 20000)) != 0);
    ASSERT_TRUE(x.AwaitFocus(dialog, 20000)) << "the dialog has the keyboard focus";
    if (intoMissingFolder) {
        x.Type(QStringLiteral("missing"));
        x.PressKey("slash");
        x.Type(QStringLiteral("layout"));
    }
    x.PressKey("Return");
    ASSERT_TRUE(x.AwaitGone(SaveTitle, 20000));
    if (intoMissingFolder) {
        unsigned long box = 0;
        ASSERT_TRUE((box = x.WaitShown(AppTitle, 20000)) != 0);
        ASSERT_TRUE(x.AwaitFocus(box, 20000)) << "the box has the keyboard focus";
        x.PressKey("Return");
        ASSERT_TRUE(x.AwaitGone(AppTitle, 20000));
    } else {
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(config); }, 20000)) << "the dialog saved the layout";
        QFile::remove(config);
    }

    EXPECT_TRUE(x.AwaitFocus(editor, 10000)) << "the keyboard focus is back in the editor";
    x.PressKeys({"Shift_L", "Tab"});
    x.PressKey("Return"); // "Сохранить"
    EXPECT_TRUE(WaitFor([&] { return QFile::exists(config); }, 20000))
        << "Shift+Tab and Enter in the editor write the layout";
}

INSTANTIATE_TEST_SUITE_P(, FocusAfterSaveDialog, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>> &info) {
                             return std::string(std::get<0>(info.param) ? "WithWindowManager"
                                                                        : "WithoutWindowManager") +
                                    (std::get<1>(info.param) ? "_ErrorBoxAfter" : "");
                         });

} // namespace
