// The layout editor of the staged program on an X server of its own, with a window manager
// (openbox) and without one, typed into as a technician types: a property editor is left with a
// lone minus sign or emptied, the conversion error box comes up and is closed with Enter, and
// the next digit completes what was typed. "Сохранить" then writes config.ini, which holds
// exactly the typed number (a width held at 0): the box never puts the editor's old number back
// under the caret. An editor left without a number after the box shows its value again. Skipped where there
// is no Xvfb or XTest library (and the window-manager variant where openbox is not installed).
#include "platform/IniFile.h"
#include "support/ConsoleOnX.h"
#include "support/LayoutEditorOnX.h"
#include "support/WaitFor.h"

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace {

using testsupport::XServer;

// The application's error box.
const QByteArray BoxTitle = "Kelvane";
// The editor's list of controls starts below its top bar, 41 high; an entry is 13 high.
const QPoint FirstEntry(60, 41 + 8);
// "Сохранить", the first button of the top bar.
const QPoint SaveButton(24, 20);

// Shift+Tab, among single keys.
const char *const BackTab = "Shift+Tab";

void Press(XServer &x, const char *key)
{
    if (qstrcmp(key, BackTab) == 0)
        x.PressKeys({"Shift_L", "Tab"});
    else
        x.PressKey(key);
}

// A property editor reached from the list: the control's entry (its position in the list), then
// Tab presses through its panel (the caption's editor first, then X, Y, Width, Height, the
// visibility box, the group and the binding editors).
struct TypedCase {
    const char *what;
    int entry;
    const char *control;
    int tabs;
    const char *key;
    const char *erase;              // the key pressed after Ctrl+A
    std::vector<const char *> then; // the keys pressed once the box is closed
    const char *saved;
};

const TypedCase Cases[] = {
    {"X, a minus sign, then 5", 26, "btnOff", 2, "x", "minus", {"5"}, "-5"},
    {"X emptied, then 5", 26, "btnOff", 2, "x", "BackSpace", {"5"}, "5"},
    // Left without a number, the editor shows its value again: back in it, a 0 goes after it.
    {"X, a minus, Tab, back", 26, "btnOff", 2, "x", "minus", {"Tab", BackTab, "End", "0"}, "50"},
    {"Width, a minus sign, then 3 (held at 0)", 26, "btnOff", 4, "Width", "minus", {"3"}, "0"},
    {"Group emptied, then 2", 1, "PeriodLb", 7, "Tag", "BackSpace", {"2"}, "2"},
    {"Direction, a minus sign, then 1", 0, "TimeEdt", 10, "direction", "minus", {"1"}, "-1"},
};

class TypedAfterTheBox : public testsupport::ConsoleOnX, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { Start({.windowManager = GetParam()}); }
};

TEST_P(TypedAfterTheBox, IsTheValueSavedAndNeverTheOldOneUnderTheCaret)
{
    const unsigned long editor = testsupport::OpenLayoutEditor(x);
    ASSERT_NE(editor, 0u);
    const QPoint origin = x.Geometry(editor).topLeft();
    const QString config = console.File(QStringLiteral("config.ini"));
    for (const TypedCase &c : Cases) {
        SCOPED_TRACE(c.what);
        x.Click(origin + FirstEntry);
        for (int i = 0; i < c.entry; ++i)
            x.PressKey("Down");
        for (int i = 0; i < c.tabs; ++i)
            x.PressKey("Tab");
        x.PressKeys({"Control_L", "a"});
        x.PressKey(c.erase);

        const unsigned long box = x.ActiveWindow(BoxTitle);
        ASSERT_NE(box, 0u) << "the conversion error box has the keyboard focus";
        x.PressKey("Return");
        ASSERT_TRUE(x.AwaitGone(BoxTitle, 20000));
        ASSERT_TRUE(x.AwaitFocus(editor, 20000)) << "the editor has the keys back";
        for (const char *key : c.then)
            Press(x, key);

        QFile::remove(config);
        x.Click(origin + SaveButton);
        const auto saved = [&] {
            return platform::TIniFile(config).ReadString(QString::fromLatin1(c.control),
                                                         QString::fromLatin1(c.key), QString());
        };
        ASSERT_TRUE(WaitFor([&] { return !saved().isEmpty(); }, 20000)) << "config.ini is saved";
        EXPECT_EQ(saved().toStdString(), c.saved) << c.control << " " << c.key;
    }
}

INSTANTIATE_TEST_SUITE_P(, TypedAfterTheBox, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "WithWindowManager" : "WithoutWindowManager";
                         });

} // namespace
