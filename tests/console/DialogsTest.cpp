/*
 * Drives the game settings, player suspension and time dialogs as an operator would, and checks
 * what each leaves behind. A modal test queues its actions on a zero-delay timer so they run
 * inside the event loop that ShowModal starts. The test then checks the modal result and the
 * fields once the dialog has closed. One dialog object is reused across showings within a test, so
 * what one showing leaves is seen by the next. Keys and clicks are sent with sendEvent, which
 * delivers them to the widget before returning.
 */
#include "console/DelPlayerFrm.h"
#include "console/EdtTimeFrm.h"
#include "console/SettingPlayFrm.h"
#include "platform/NewControl.h"
#include "platform/TSpinEdit.h"
#include "platform/TcxButton.h"
#include "platform/TcxCheckBox.h"
#include "platform/TcxMaskEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Shows the form modally and, once it is up, lets the operator act on it.
int ShowModalAnd(TForm &form, std::function<void()> act)
{
    // The timer fires only once ShowModal's loop runs, so act finds the dialog already shown. Qt
    // drops the call if the form, as the timer's context, is destroyed first.
    QTimer::singleShot(0, &form, std::move(act));
    // Returns when the dialog closes, with the code its button or close box set, such as mrOk or
    // mrCancel.
    return form.ShowModal();
}

// The operator's keys and mouse.
void Type(QWidget *w, int key, const QString &text = QString())
{
    // A press is followed by its release. text carries the typed character and is left empty for
    // keys such as Delete or Tab.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// A click with the mouse: the button takes the focus, then it is clicked.
void ClickWithMouse(TcxButton *button)
{
    // Moving the focus first makes the edited field lose it before the click, as a real mouse
    // press does. The Click cases below rely on this to pull an out-of-range player back.
    button->setFocus(Qt::MouseFocusReason);
    button->click();
}

TEST(SettingsDialog, HoldsItsValuesAndCancelLeavesTheChangesInPlace)
{
    const auto dlg = platform::NewUnique<TSettingPlayForm>(nullptr);
    EXPECT_EQ(dlg->Caption(), QStringLiteral("Настройки игры"));
    EXPECT_EQ(dlg->PeriodLenEdt->Text(), QStringLiteral("20:00"));
    EXPECT_EQ(dlg->LenSoundEdt->Text(), QStringLiteral("1,0"));
    EXPECT_EQ(dlg->TimeOutCnt->Text(), QStringLiteral("00"));
    // The name is streamed so a failure says which of the five boxes was checked.
    for (TcxCheckBox *c :
         {dlg->TimeBackEdt, dlg->cbSound, dlg->TimeOutStart, dlg->TimeOutAfterStart, dlg->TimeOutSiren})
        EXPECT_FALSE(c->Checked()) << c->Name().toStdString();

    int result = ShowModalAnd(*dlg, [&] {
        dlg->PeriodLenEdt->SetText(QStringLiteral("25:00"));
        dlg->TimeBackEdt->click();
        dlg->Button2->click(); // "Отмена"
    });
    // Cancel closes the dialog but restores nothing: the edits made while it was shown stay in the
    // fields.
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->PeriodLenEdt->Text(), QStringLiteral("25:00"));
    EXPECT_TRUE(dlg->TimeBackEdt->Checked());
    EXPECT_EQ(dlg->PeriodLenEdt->PubText(), QStringLiteral("25:00"));

    EXPECT_EQ(ShowModalAnd(*dlg, [&] { dlg->Button1->click(); }), mrOk); // "Сохранить"
    // Calling close() ends the modal loop with mrCancel, as the Cancel button does.
    EXPECT_EQ(ShowModalAnd(*dlg, [&] { dlg->close(); }), mrCancel);      // the close box
    EXPECT_EQ(dlg->PeriodLenEdt->Text(), QStringLiteral("25:00"));
}

TEST(SettingsDialog, EmptyPositionsShowAsUnderscoreAndReadersKeepTheSeparator)
{
    const auto dlg = platform::NewUnique<TSettingPlayForm>(nullptr);
    dlg->LenSoundEdt->SetText(QString());
    // Clearing the masked field shows an underscore in each digit position, while Text gives a
    // space there and keeps the comma: "_,_" against " , ".
    EXPECT_EQ(dlg->LenSoundEdt->displayText(), QStringLiteral("_,_"));
    EXPECT_EQ(dlg->LenSoundEdt->Text(), QStringLiteral(" , "));
    dlg->LenSoundEdt->SetText(QStringLiteral("2,5"));
    EXPECT_EQ(dlg->LenSoundEdt->PubText(), QStringLiteral("2,5"));
}

TEST(SuspensionDialog, EveryShowingStartsFromPlayerOneAndNoTime)
{
    const auto dlg = platform::NewUnique<TDelPlayerForm>(nullptr);
    int result = ShowModalAnd(*dlg, [&] {
        dlg->Player->SetValue(12);
        dlg->TimeEdt->SetText(QStringLiteral("2:00"));
        dlg->Button1->click(); // "Удалить"
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(dlg->Player->Value(), 12);
    EXPECT_EQ(dlg->TimeEdt->Text(), QStringLiteral("2:00"));

    // These are read at the start of the second showing, after the first one ended at player 12
    // and "2:00". The dialog resets them to 1 and "0:00" each time it is shown.
    int shownPlayer = 0;
    QString shownTime;
    result = ShowModalAnd(*dlg, [&] {
        shownPlayer = dlg->Player->Value();
        shownTime = dlg->TimeEdt->Text();
        dlg->Button2->click(); // "Отмена"
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(shownPlayer, 1);
    EXPECT_EQ(shownTime, QStringLiteral("0:00"));
}

TEST(SuspensionDialog, APlayerTextThatIsNoNumberReadsAsOne)
{
    const auto dlg = platform::NewUnique<TDelPlayerForm>(nullptr);
    dlg->Player->SetValue(40);
    // Emptying the spin box's inner line edit leaves no number, which Value reads as 1.
    dlg->Player->findChild<QLineEdit *>()->clear();
    EXPECT_EQ(dlg->Player->Value(), 1);
    dlg->Player->SetValue(150);
    // A value above the range is clamped: 150 reads as 99.
    EXPECT_EQ(dlg->Player->Value(), 99);
}

TEST(SuspensionDialog, WhatTheOperatorLeavesInThePlayerFieldReadsInRangeAfterTheClick)
{
    // "12" typed, then the field cleared and `then` typed (or left as it is), then "Удалить".
    struct Case {
        bool clear;
        const char *then;
        int player;
    } cases[] = {{true, "", 1}, {true, "0", 1}, {true, "7", 7}, {false, "", 12}};
    for (const Case &c : cases) {
        const auto dlg = platform::NewUnique<TDelPlayerForm>(nullptr);
        int result = ShowModalAnd(*dlg, [&] {
            dlg->activateWindow();
            // Activation is processed first so that the focus and the keys reach the line edit.
            QApplication::processEvents();
            auto *line = dlg->Player->findChild<QLineEdit *>();
            dlg->Player->setFocus();
            // Selecting all lets the typed "12" replace the initial "1" instead of adding to it.
            line->selectAll();
            Type(line, Qt::Key_1, QStringLiteral("1"));
            Type(line, Qt::Key_2, QStringLiteral("2"));
            if (c.clear) {
                line->selectAll();
                Type(line, Qt::Key_Delete);
            }
            for (const char *k = c.then; *k; ++k)
                Type(line, Qt::Key_0 + (*k - '0'), QString(QLatin1Char(*k)));
            ClickWithMouse(dlg->Button1); // "Удалить"
        });
        EXPECT_EQ(result, mrOk) << c.then;
        EXPECT_EQ(dlg->Player->Value(), c.player) << c.clear << c.then;
    }
}

TEST(SuspensionDialog, APlayerTypedOutsideTheRangeIsTakenAsTypedAndPulledBackWhenTheFieldIsLeft)
{
    // The field's text replaced by `typed`, then left: with Tab, or with Enter in the field
    // (which presses nothing) and then a click on "Удалить", or with the click alone.
    enum class Leave { Tab, Enter, Click };
    struct Case {
        const char *typed;
        Leave leave;
        int player;
    } cases[] = {{"150", Leave::Tab, 99},        {"100", Leave::Click, 99}, {"150", Leave::Enter, 99},
                 {"999", Leave::Enter, 99},      {"0", Leave::Tab, 1},      {"00", Leave::Click, 1},
                 {"-5", Leave::Enter, 1},        {"99", Leave::Tab, 99},    {"42", Leave::Click, 42},
                 {"12345678901", Leave::Tab, 99}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const auto dlg = platform::NewUnique<TDelPlayerForm>(nullptr);
        auto *line = dlg->Player->findChild<QLineEdit *>();
        QString shownAsTyped, shownAfterLeaving;
        int readWhileTyping = 0;
        bool timeHasFocus = false;
        const int result = ShowModalAnd(*dlg, [&] {
            dlg->activateWindow();
            QApplication::processEvents();
            dlg->Player->setFocus();
            line->selectAll();
            for (const char *k = c.typed; *k; ++k)
                Type(line, *k == '-' ? Qt::Key_Minus : Qt::Key_0 + (*k - '0'), QString(QLatin1Char(*k)));
            shownAsTyped = line->text();
            // The text shows the digits as typed, e.g. "150", while Value already reads the
            // clamped 99. "12345678901" is past int's range and still reads 99.
            readWhileTyping = dlg->Player->Value();
            if (c.leave == Leave::Tab) {
                Type(line, Qt::Key_Tab);
                // Tab must move the focus on to TimeEdt, the next field.
                timeHasFocus = dlg->TimeEdt->hasFocus();
            } else if (c.leave == Leave::Enter) {
                // Enter presses no button here, but it ends the edit, so the text is pulled back
                // into range before the click.
                Type(line, Qt::Key_Return);
            }
            shownAfterLeaving = line->text();
            ClickWithMouse(dlg->Button1); // "Удалить"
        });
        EXPECT_EQ(result, mrOk);
        EXPECT_EQ(shownAsTyped, QString::fromLatin1(c.typed));
        EXPECT_EQ(readWhileTyping, c.player);
        if (c.leave == Leave::Tab) {
            EXPECT_TRUE(timeHasFocus);
        }
        // With Click, shownAfterLeaving is read before the click moves the focus, so it still
        // holds the raw text.
        if (c.leave != Leave::Click) {
            EXPECT_EQ(shownAfterLeaving, QString::number(c.player));
        }
        EXPECT_EQ(dlg->Player->Value(), c.player);
        EXPECT_EQ(dlg->Player->Text(), QString::number(c.player));
    }
}

TEST(TimeDialog, ItsUsersSwapTheMaskAndReadTheDigits)
{
    const auto dlg = platform::NewUnique<TEditTimeForm>(nullptr);
    EXPECT_EQ(dlg->TimeEdt->Text(), QStringLiteral("00:00"));
    dlg->TimeEdt->SetText(QStringLiteral("05:30"));
    // The time is read by position from "MM:SS": characters 0–1 are the minutes, 3–4 the seconds.
    EXPECT_EQ(dlg->TimeEdt->Text().mid(0, 2), QStringLiteral("05"));
    EXPECT_EQ(dlg->TimeEdt->Text().mid(3, 2), QStringLiteral("30"));

    dlg->SetCaption(QStringLiteral("Редактирование таймаута"));
    // The mask is swapped for a two-digit form, so the text becomes "45" with no colon. The
    // original mask is put back afterwards.
    dlg->TimeEdt->SetEditMask(QStringLiteral("!90;1;_"));
    dlg->TimeEdt->SetText(QStringLiteral("45"));
    EXPECT_EQ(ShowModalAnd(*dlg, [&] { dlg->Button1->click(); }), mrOk); // "Изменить"
    EXPECT_EQ(dlg->TimeEdt->Text(), QStringLiteral("45"));
    dlg->TimeEdt->SetEditMask(QStringLiteral("!90:00;1;_"));
    EXPECT_EQ(dlg->TimeEdt->EditMask(), QStringLiteral("!90:00;1;_"));
}

// Every showing of a dialog gives its first field the focus with its text selected, whatever
// had the focus when it closed (here the button clicked with the mouse): typed digits replace
// the text. The operator types at each of three showings.
TEST(Dialogs, EveryShowingTypesIntoTheFirstFieldWhateverHadTheFocusBefore)
{
    const auto time = platform::NewUnique<TEditTimeForm>(nullptr);
    const auto suspension = platform::NewUnique<TDelPlayerForm>(nullptr);
    const auto settings = platform::NewUnique<TSettingPlayForm>(nullptr);
    const struct {
        TForm *form;
        TcxMaskEdit *field;
        TcxButton *ok;
        QString typed;
    } cases[] = {
        {time.get(), time->TimeEdt, time->Button1, QStringLiteral("12:34")},
        {suspension.get(), suspension->TimeEdt, suspension->Button1, QStringLiteral("2:00")},
        {settings.get(), settings->PeriodLenEdt, settings->Button1, QStringLiteral("15:00")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form->Caption().toStdString());
        for (int showing = 1; showing <= 3; ++showing) {
            SCOPED_TRACE(showing);
            QWidget *focused = nullptr;
            QString selected, fieldText;
            const int result = ShowModalAnd(*c.form, [&] {
                // The offscreen platform does not activate a window shown again: the window
                // system's activation is done here (the X server tests see the real one).
                QCoreApplication::processEvents();
                if (!c.form->isActiveWindow())
                    QApplication::setActiveWindow(c.form);
                // The focus and the selection are recorded before any typing, so they show what
                // the showing itself set up.
                focused = QApplication::focusWidget();
                selected = c.field->selectedText();
                fieldText = c.field->text();
                for (const QChar ch : c.typed)
                    if (ch.isDigit())
                        Type(QApplication::focusWidget(), Qt::Key_0 + ch.digitValue(), QString(ch));
                ClickWithMouse(c.ok);
            });
            EXPECT_EQ(result, mrOk);
            EXPECT_EQ(focused, c.field);
            // The selection equals the whole text, so the typed digits replace what the previous
            // showing left.
            EXPECT_EQ(selected, fieldText);
            EXPECT_EQ(c.field->Text(), c.typed);
        }
    }
}

// Enter and keypad Enter press the button that has the focus, as Space does; in a field they
// press nothing, as no button is a default button.
TEST(Dialogs, EnterPressesTheFocusedButtonOnly)
{
    const auto dlg = platform::NewUnique<TEditTimeForm>(nullptr);
    const struct {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        TcxButton *button;
        int result;
    } cases[] = {
        {"Return on Изменить", Qt::Key_Return, Qt::NoModifier, dlg->Button1, mrOk},
        {"keypad Enter on Изменить", Qt::Key_Enter, Qt::KeypadModifier, dlg->Button1, mrOk},
        {"Return on Отмена", Qt::Key_Return, Qt::NoModifier, dlg->Button2, mrCancel},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int result = ShowModalAnd(*dlg, [&] {
            // TabFocusReason gives the button the focus as the keyboard would.
            c.button->setFocus(Qt::TabFocusReason);
            QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QStringLiteral("\r"));
            QApplication::sendEvent(c.button, &press);
            // If the key pressed nothing, the dialog is still up. Closing it ends the loop with
            // mrCancel, which fails the OK cases.
            if (dlg->isVisible())
                dlg->close();
        });
        EXPECT_EQ(result, c.result);
    }

    bool stillShown = false;
    const int result = ShowModalAnd(*dlg, [&] {
        for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("\r"));
            // Both Enter keys go to the time field, and neither may close the dialog.
            QApplication::sendEvent(dlg->TimeEdt, &press);
        }
        stillShown = dlg->isVisible();
        // This close is what ends the loop, so the result here is mrCancel.
        dlg->close();
    });
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(result, mrCancel);
}

} // namespace
