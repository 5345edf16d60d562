#include "platform/Convert.h"
#include "platform/NewControl.h"
#include "platform/TApplication.h"
#include "platform/TForm.h"
#include "platform/TStringGrid.h"
#include "platform/TTimer.h"
#include "platform/TcxButton.h"
#include "platform/TcxCheckBox.h"
#include "platform/TcxLabel.h"
#include "platform/TcxMaskEdit.h"
#include "platform/TcxSpinEdit.h"
#include "platform/TcxTextEdit.h"
#include "platform/TdxBar.h"
#include "platform/TdxBarSubItem.h"
#include "platform/TdxSkinController.h"
#include "support/ErrorDisplayRecorder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>
#include <QtTest/QTest>
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

template <class T> T *Named(TForm &f, const char *name)
{
    T *c = platform::New<T>(&f);
    c->SetName(QString::fromLatin1(name));
    return c;
}

TEST(WidgetLayer, FormOwnsItsComponentsInCreationOrderAndFindsThemByName)
{
    const auto form = platform::NewUnique<TForm>(nullptr);
    auto *b = Named<TcxButton>(*form, "btnA");
    auto *t = Named<TTimer>(*form, "Timer1");
    auto *l = Named<TcxLabel>(*form, "lbB");
    ASSERT_EQ(form->ComponentCount(), 3);
    EXPECT_EQ(form->Components(0), b);
    EXPECT_EQ(form->Components(1), t);
    EXPECT_EQ(form->Components(2), l);
    EXPECT_EQ(l->ComponentIndex(), 2);
    EXPECT_EQ(form->FindComponent(QStringLiteral("LBb")), l);
    EXPECT_EQ(form->FindComponent(QStringLiteral("nothing")), nullptr);
    EXPECT_EQ(b->ClassName(), QStringLiteral("TcxButton"));
    EXPECT_EQ(t->ClassName(), QStringLiteral("TTimer"));
    EXPECT_EQ(b->Widget()->parentWidget(), form->Client());

    delete t;
    ASSERT_EQ(form->ComponentCount(), 2);
    EXPECT_EQ(form->Components(1), l);
}

TEST(WidgetLayer, ControlsPublishTheirStateForOtherThreads)
{
    const auto form = platform::NewUnique<TForm>(nullptr);
    auto *edit = Named<TcxTextEdit>(*form, "strEdt1");
    auto *box = Named<TcxCheckBox>(*form, "cb");
    auto *spin = Named<TcxSpinEdit>(*form, "spin");
    auto *grid = Named<TStringGrid>(*form, "grid");
    spin->SetMaxValue(999);
    grid->SetColCount(2);
    grid->SetRowCount(3);

    edit->setText(QStringLiteral("Привет"));
    box->setChecked(true);
    spin->setValue(42);
    grid->SetCells(1, 2, QStringLiteral("1:30"));
    box->SetVisible(false);

    QString text, cell;
    double value = 0, max = 0;
    bool checked = false, visible = true;
    std::thread reader([&] {
        text = edit->PubText();
        checked = box->PubChecked();
        visible = box->PubVisible();
        value = spin->PubValue();
        max = spin->PubMaxValue();
        cell = grid->PubCell(1, 2);
    });
    reader.join();
    EXPECT_EQ(text, QStringLiteral("Привет"));
    EXPECT_TRUE(checked);
    EXPECT_FALSE(visible);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(max, 999);
    EXPECT_EQ(cell, QStringLiteral("1:30"));
    EXPECT_EQ(grid->PubCell(5, 5), QString());
}

TEST(WidgetLayer, AnExceptionInAHandlerIsShownAndLaterEventsStillRun)
{
    testsupport::ErrorDisplayRecorder errors;
    const auto form = platform::NewUnique<TForm>(nullptr);
    auto *b = Named<TcxButton>(*form, "btn");
    int clicks = 0;
    b->OnClick = [&](TComponent *) {
        ++clicks;
        platform::StrToInt(QStringLiteral("abc"));
    };
    b->click();
    b->click();
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(errors.shown.size(), 2);
    EXPECT_EQ(errors.shown[0], QStringLiteral("'abc' is not a valid integer value."));
}

TEST(WidgetLayer, PostToGuiRunsTheClosureOnTheGuiThreadLater)
{
    bool ran = false;
    std::thread::id where;
    std::thread worker([&] {
        platform::PostToGui([&] {
            ran = true;
            where = std::this_thread::get_id();
        });
    });
    worker.join();
    EXPECT_FALSE(ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST(WidgetLayer, SpinEditTakesTypedTextOnValidateAndWithoutLimitsWhenBothAreZero)
{
    const auto form = platform::NewUnique<TForm>(nullptr);
    auto *spin = Named<TcxSpinEdit>(*form, "spin");
    spin->SetMaxValue(99);
    int changes = 0;
    spin->OnValueChanged = [&](TComponent *) { ++changes; };
    spin->findChild<QLineEdit *>()->setText(QStringLiteral("57"));
    EXPECT_EQ(spin->Value(), 0); // not taken until validated
    spin->ValidateEdit();
    EXPECT_EQ(spin->Value(), 57);
    EXPECT_EQ(changes, 1);
    spin->SetText(QStringLiteral("abc"));
    EXPECT_EQ(spin->Value(), 57);
    EXPECT_EQ(spin->Text(), QStringLiteral("57"));

    spin->SetMaxValue(0);
    spin->SetValue(12345);
    EXPECT_EQ(spin->Value(), 12345);
    EXPECT_EQ(spin->Text(), QStringLiteral("12345"));
    spin->SetText(QStringLiteral("-2147483648")); // plain digits at the lowest value too
    EXPECT_EQ(spin->Text(), QStringLiteral("-2147483648"));
}

TEST(WidgetLayer, SpinEditKeepsItsValueWhenItsMaximumIsLowered)
{
    const auto form = platform::NewUnique<TForm>(nullptr);
    auto *spin = Named<TcxSpinEdit>(*form, "spin");
    spin->SetMaxValue(999);
    spin->SetValue(500);
    for (double max : {1.0, 12.0, 120.0}) // a maximum typed digit by digit
        spin->SetMaxValue(max);
    EXPECT_EQ(spin->Value(), 500);
    EXPECT_EQ(spin->Text(), QStringLiteral("500"));
    // A value entered within the limits makes them hold in full.
    spin->SetValue(100);
    spin->SetValue(400);
    EXPECT_EQ(spin->Value(), 120);
}

// The copy of the text that other threads read is the text the edit shows, whichever way the
// text came about, and OnChange fires once for each text the edit has not announced yet.
TEST(WidgetLayer, SpinEditPublishesEveryTextItShows)
{
    const auto form = platform::NewUnique<TForm>(nullptr);
    auto *spin = Named<TcxSpinEdit>(*form, "spin");
    QStringList announced;
    spin->OnChange = [&](TComponent *) { announced << spin->PubText(); };
    auto *line = spin->findChild<QLineEdit *>();
    EXPECT_EQ(spin->Text(), QStringLiteral("0"));
    EXPECT_EQ(spin->PubText(), spin->Text()) << "at construction";
    spin->SetMaxValue(999);
    EXPECT_EQ(spin->PubText(), spin->Text()) << "after the maximum";
    spin->SetText(QStringLiteral("0")); // the value does not change
    EXPECT_EQ(spin->Text(), QStringLiteral("0"));
    EXPECT_EQ(spin->PubText(), QStringLiteral("0")) << "text set without a change of value";
    spin->SetValue(0);
    EXPECT_EQ(spin->PubText(), QStringLiteral("0"));
    EXPECT_TRUE(announced.isEmpty());

    spin->SetValue(25);
    EXPECT_EQ(spin->PubText(), QStringLiteral("25"));
    EXPECT_EQ(announced, QStringList{QStringLiteral("25")});
    // the operator empties the field: the empty text is shown and announced
    line->setText(QString());
    EXPECT_EQ(spin->PubText(), QString());
    EXPECT_EQ(announced.size(), 2);
    // leaving the field puts the value's text back, with the spin box's signals blocked
    form->Show();
    spin->setFocus();
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(spin, &out);
    EXPECT_EQ(spin->Text(), QStringLiteral("25"));
    EXPECT_EQ(spin->PubText(), QStringLiteral("25")) << "text restored on leaving";
    EXPECT_EQ(announced, (QStringList{QStringLiteral("25"), QString(), QStringLiteral("25")}));
    // validating text that is not a number restores the value's text too
    line->setText(QStringLiteral("2x"));
    spin->ValidateEdit();
    EXPECT_EQ(spin->Text(), QStringLiteral("25"));
    EXPECT_EQ(spin->PubText(), QStringLiteral("25"));
    EXPECT_EQ(announced.last(), QStringLiteral("25"));
    // a text set that ends where it began announces nothing
    announced.clear();
    spin->SetText(QStringLiteral("25"));
    spin->SetText(QStringLiteral("abc"));
    EXPECT_EQ(spin->PubText(), QStringLiteral("25"));
    EXPECT_TRUE(announced.isEmpty());
}

// Positions and sizes beyond what a window system can hold are set to the nearest limit, with
// no arithmetic overflow on the way, and read back as applied.
TEST(WidgetLayer, GeometryIsHeldWithinTheRangeAWindowSystemCanHold)
{
    const auto form = platform::NewUnique<TForm>(nullptr);
    auto *b = Named<TcxButton>(*form, "btn");
    const struct {
        int left, top, width, height;
        int expLeft, expTop, expWidth, expHeight;
    } cases[] = {
        {INT_MIN, INT_MAX, INT_MAX, INT_MAX, -32768, 32767, 32767, 32767},
        {INT_MAX, INT_MIN, -5, INT_MIN, 32767, -32768, 0, 0},
        {-32768, 32767, 32767, 0, -32768, 32767, 32767, 0},
        {-40000, 40000, 40000, 12, -32768, 32767, 32767, 12},
        {10, 20, 30, 40, 10, 20, 30, 40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.left);
        b->SetLeft(c.left);
        b->SetTop(c.top);
        b->SetWidth(c.width);
        b->SetHeight(c.height);
        EXPECT_EQ(b->Left(), c.expLeft);
        EXPECT_EQ(b->Top(), c.expTop);
        EXPECT_EQ(b->Width(), c.expWidth);
        EXPECT_EQ(b->Height(), c.expHeight);
        b->SetBounds(0, 0, 1, 1);
        b->SetBounds(c.left, c.top, c.width, c.height);
        EXPECT_EQ(b->Left(), c.expLeft);
        EXPECT_EQ(b->Top(), c.expTop);
        EXPECT_EQ(b->Width(), c.expWidth);
        EXPECT_EQ(b->Height(), c.expHeight);
    }
    // a window the same way
    form->SetLeft(INT_MIN);
    form->SetWidth(INT_MAX);
    EXPECT_EQ(form->Left(), -32768);
    EXPECT_LE(form->Width(), 32767);
}

// A size too small for the window's menu bar (a saved width of 0 would show no window at all) is
// raised to the size that shows the bar whole, every menu's caption in one row.
TEST(WidgetLayer, AFormIsHeldToTheSizeThatShowsItsMenuBarWhole)
{
    const auto form = platform::NewUnique<TForm>(nullptr);
    auto *bar = new TdxBar(form.get());
    for (const char *caption : {"Файл", "Связь", "Помощь"}) {
        auto *menu = new TdxBarSubItem(form.get());
        menu->SetCaption(QString::fromUtf8(caption));
        bar->AddItem(menu);
    }
    form->Show();
    const QSize whole = bar->sizeHint();
    ASSERT_GT(whole.width(), 100) << whole.width();
    for (const QSize given : {QSize(0, 0), QSize(-5, 300), QSize(50, 300), QSize(400, 0), QSize(400, 300)}) {
        SCOPED_TRACE(testing::Message() << given);
        form->SetWidth(given.width());
        form->SetHeight(given.height());
        EXPECT_EQ(form->Width(), qMax(given.width(), whole.width()));
        EXPECT_EQ(form->Height(), qMax(given.height(), whole.height()));
    }
}

TEST(WidgetLayer, MaskEditShowsEmptyPositionsAsUnderscoreAndKeepsLiterals)
{
    const auto form = platform::NewUnique<TForm>(nullptr);
    auto *e = Named<TcxMaskEdit>(*form, "mask");
    e->SetEditMask(QStringLiteral("!90:00;1;_"));
    e->SetText(QStringLiteral("20:00"));
    EXPECT_EQ(e->Text(), QStringLiteral("20:00"));
    e->SetText(QStringLiteral("5:00"));
    EXPECT_EQ(e->displayText(), QStringLiteral("_5:00"));
    EXPECT_EQ(e->Text(), QStringLiteral(" 5:00"));
    e->SetText(QString());
    EXPECT_EQ(e->displayText(), QStringLiteral("__:__"));
    EXPECT_EQ(e->Text(), QStringLiteral("  :  "));

    e->SetEditMask(QStringLiteral("!9,9;1;_"));
    e->SetText(QStringLiteral("1,0"));
    EXPECT_EQ(e->Text(), QStringLiteral("1,0"));
    EXPECT_EQ(e->PubText(), QStringLiteral("1,0"));
}

// Digits typed short of the mask's length under a leading "!", over the selected text as the
// field is met with the keyboard: the readers on this thread and on others get the positions
// left empty at the start, the literals where they stand, and the field left shows the same.
TEST(WidgetLayer, TypedDigitsUnderALeadingBangLeaveTheEmptyPositionsAtTheStart)
{
    const struct {
        const char *mask;
        const char *before; // the text the field holds when the operator comes to it
        const char *typed;
        const char *text;  // what its readers get
        const char *shown; // what it shows once left
    } cases[] = {
        {"!90", "60", "5", " 5", "_5"},
        {"!90;1;_", "00", "7", " 7", "_7"},
        {"!90;1;_", "00", "42", "42", "42"},
        {"!90:00;1;_", "20:00", "500", " 5:00", "_5:00"},
        {"!90:00;1;_", "20:00", "1234", "12:34", "12:34"},
        {"!90:00;1;_", "20:00", "5", "  : 5", "__:_5"},
        {"!9,9;1;_", "1,0", "5", " ,5", "_,5"},
        {"!9,9;1;_", "1,0", "25", "2,5", "2,5"},
        {"!0:00;1;_", "0:00", "130", "1:30", "1:30"},
        {"!0:00;1;_", "0:00", "30", " :30", "_:30"},
    };
    const auto form = platform::NewUnique<TForm>(nullptr);
    auto *e = Named<TcxMaskEdit>(*form, "mask");
    auto *next = Named<TcxTextEdit>(*form, "next");
    next->SetBounds(0, 40, 60, 24);
    form->Show();
    QCoreApplication::processEvents();
    if (!form->isActiveWindow())
        QApplication::setActiveWindow(form.get());
    next->setFocus(Qt::TabFocusReason); // the field is reached from the next one
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " typed " + c.typed);
        e->SetEditMask(QString::fromLatin1(c.mask));
        e->SetText(QString::fromLatin1(c.before));
        e->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(e->selectedText(), e->displayText());
        QTest::keyClicks(e, QString::fromLatin1(c.typed));
        EXPECT_EQ(e->Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(e->PubText(), QString::fromLatin1(c.text));
        next->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(e->displayText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(e->Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(e->PubText(), QString::fromLatin1(c.text));
    }

    // A text the program sets after the operator typed is read as it was laid: the game time's
    // minutes with the seconds left empty.
    e->SetEditMask(QStringLiteral("!90:00;1;_"));
    e->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(e, QStringLiteral("5"));
    e->SetText(QStringLiteral("12:  "));
    EXPECT_EQ(e->displayText(), QStringLiteral("12:__"));
    EXPECT_EQ(e->Text(), QStringLiteral("12:  "));
    EXPECT_EQ(e->PubText(), QStringLiteral("12:  "));
}

TEST(WidgetLayer, ModalFormReturnsTheButtonsResultAndCancelOnTheCloseBox)
{
    const auto form = platform::NewUnique<TForm>(nullptr);
    auto *ok = Named<TcxButton>(*form, "ok");
    ok->ModalResult = mrOk;
    QTimer::singleShot(0, ok, [ok] { ok->click(); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_FALSE(form->isVisible());
    QTimer::singleShot(0, form.get(), [&form] { form->close(); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
}

TEST(WidgetLayer, UnknownSkinKeepsTheCurrentLook)
{
    TdxSkinController skins(nullptr);
    ASSERT_EQ(TdxSkinController::SkinNames().size(), 32);
    skins.SetSkinName(QStringLiteral("Black"));
    QColor black = QApplication::palette().color(QPalette::Window);
    EXPECT_LT(black.lightness(), 128);
    skins.SetSkinName(QStringLiteral("NoSuchSkin"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), black);
    EXPECT_EQ(TdxSkinController::AppliedSkin(), QStringLiteral("Black"));
    skins.SetSkinName(QStringLiteral("Office2007Blue"));
    EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 128);
}

} // namespace
