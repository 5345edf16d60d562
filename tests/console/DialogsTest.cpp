#include "console/DelPlayerFrm.h"
#include "console/EdtTimeFrm.h"
#include "console/SettingPlayFrm.h"
#include "platform/TSpinEdit.h"
#include "platform/TcxButton.h"
#include "platform/TcxCheckBox.h"
#include "platform/TcxMaskEdit.h"

#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Shows the form modally and, once it is up, lets the operator act on it.
int ShowModalAnd(TForm &form, std::function<void()> act)
{
    QTimer::singleShot(0, &form, std::move(act));
    return form.ShowModal();
}

TEST(SettingsDialog, HoldsItsValuesAndCancelLeavesTheChangesInPlace)
{
    TSettingPlayForm dlg(nullptr);
    EXPECT_EQ(dlg.Caption(), QStringLiteral("Настройки игры"));
    EXPECT_EQ(dlg.PeriodLenEdt->Text(), QStringLiteral("20:00"));
    EXPECT_EQ(dlg.LenSoundEdt->Text(), QStringLiteral("1,0"));
    EXPECT_EQ(dlg.TimeOutCnt->Text(), QStringLiteral("00"));
    for (TcxCheckBox *c :
         {dlg.TimeBackEdt, dlg.cbSound, dlg.TimeOutStart, dlg.TimeOutAfterStart, dlg.TimeOutSiren})
        EXPECT_FALSE(c->Checked()) << c->Name().toStdString();

    int result = ShowModalAnd(dlg, [&] {
        dlg.PeriodLenEdt->SetText(QStringLiteral("25:00"));
        dlg.TimeBackEdt->click();
        dlg.Button2->click(); // "Отмена"
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.PeriodLenEdt->Text(), QStringLiteral("25:00"));
    EXPECT_TRUE(dlg.TimeBackEdt->Checked());
    EXPECT_EQ(dlg.PeriodLenEdt->PubText(), QStringLiteral("25:00"));

    EXPECT_EQ(ShowModalAnd(dlg, [&] { dlg.Button1->click(); }), mrOk); // "Сохранить"
    EXPECT_EQ(ShowModalAnd(dlg, [&] { dlg.close(); }), mrCancel);      // the close box
    EXPECT_EQ(dlg.PeriodLenEdt->Text(), QStringLiteral("25:00"));
}

TEST(SettingsDialog, EmptyPositionsShowAsUnderscoreAndReadersKeepTheSeparator)
{
    TSettingPlayForm dlg(nullptr);
    dlg.LenSoundEdt->SetText(QString());
    EXPECT_EQ(dlg.LenSoundEdt->displayText(), QStringLiteral("_,_"));
    EXPECT_EQ(dlg.LenSoundEdt->Text(), QStringLiteral(" , "));
    dlg.LenSoundEdt->SetText(QStringLiteral("2,5"));
    EXPECT_EQ(dlg.LenSoundEdt->PubText(), QStringLiteral("2,5"));
}

TEST(SuspensionDialog, EveryShowingStartsFromPlayerOneAndNoTime)
{
    TDelPlayerForm dlg(nullptr);
    int result = ShowModalAnd(dlg, [&] {
        dlg.Player->SetValue(12);
        dlg.TimeEdt->SetText(QStringLiteral("2:00"));
        dlg.Button1->click(); // "Удалить"
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(dlg.Player->Value(), 12);
    EXPECT_EQ(dlg.TimeEdt->Text(), QStringLiteral("2:00"));

    int shownPlayer = 0;
    QString shownTime;
    result = ShowModalAnd(dlg, [&] {
        shownPlayer = dlg.Player->Value();
        shownTime = dlg.TimeEdt->Text();
        dlg.Button2->click(); // "Отмена"
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(shownPlayer, 1);
    EXPECT_EQ(shownTime, QStringLiteral("0:00"));
}

TEST(SuspensionDialog, APlayerTextThatIsNoNumberReadsAsOne)
{
    TDelPlayerForm dlg(nullptr);
    dlg.Player->SetValue(40);
    dlg.Player->findChild<QLineEdit *>()->clear();
    EXPECT_EQ(dlg.Player->Value(), 1);
    dlg.Player->SetValue(150);
    EXPECT_EQ(dlg.Player->Value(), 99);
}

TEST(TimeDialog, ItsUsersSwapTheMaskAndReadTheDigits)
{
    TEditTimeForm dlg(nullptr);
    EXPECT_EQ(dlg.TimeEdt->Text(), QStringLiteral("00:00"));
    dlg.TimeEdt->SetText(QStringLiteral("05:30"));
    EXPECT_EQ(dlg.TimeEdt->Text().mid(0, 2), QStringLiteral("05"));
    EXPECT_EQ(dlg.TimeEdt->Text().mid(3, 2), QStringLiteral("30"));

    dlg.SetCaption(QStringLiteral("Редактирование таймаута"));
    dlg.TimeEdt->SetEditMask(QStringLiteral("!90;1;_"));
    dlg.TimeEdt->SetText(QStringLiteral("45"));
    EXPECT_EQ(ShowModalAnd(dlg, [&] { dlg.Button1->click(); }), mrOk); // "Изменить"
    EXPECT_EQ(dlg.TimeEdt->Text(), QStringLiteral("45"));
    dlg.TimeEdt->SetEditMask(QStringLiteral("!90:00;1;_"));
    EXPECT_EQ(dlg.TimeEdt->EditMask(), QStringLiteral("!90:00;1;_"));
}

} // namespace
