// The game clock and the time-out: Start, Stop, Reset, the time-out start, and the 100 ms tick
// that brings the clock, the time-out and the suspension rows up to date from the real time.
#include "console/ClockText.h"
#include "console/EdtTimeFrm.h"
#include "console/GameClock.h"
#include "console/MainFrm.h"
#include "console/MainFrmRows.h"
#include "console/SettingPlayFrm.h"
#include "platform/Convert.h"
#include "platform/TApplication.h"
#include "platform/TcxCheckBox.h"
#include "platform/TcxMaskEdit.h"
#include "protocol/TgpTimeEdit.h"

using platform::TDateTime;

void TMainForm::LockTimeEdit()
{
    TimeEdt->SetReadOnly(true);
}

void TMainForm::UnlockTimeEdit()
{
    TimeEdt->SetReadOnly(false);
}

void TMainForm::btnStartClick(TComponent *)
{
    // The text is converted before anything changes: a text that does not convert leaves the
    // clock, the time-out and the stamps as they were.
    const TDateTime value = console::ClockText::GameValue(TimeEdt->Text());
    const TDateTime now = platform::Now();
    LockTimeEdit();
    clockRunning = true;
    clockStartedAt = now;
    // The time during which the clock stood does not count for the suspended players.
    console::SuspensionRowsOf(*this, true).Restamp(now);
    console::SuspensionRowsOf(*this, false).Restamp(now);
    clockBase = value;
}

void TMainForm::btnStopClick(TComponent *)
{
    UnlockTimeEdit();
    clockRunning = false;
}

void TMainForm::btnRestartClick(TComponent *)
{
    UnlockTimeEdit();
    clockRunning = false;
    clockBase = 0;
    TimeEdt->SetText(SettingPlayForm->TimeBackEdt->Checked() ? SettingPlayForm->PeriodLenEdt->Text()
                                                             : QStringLiteral("00:00"));
}

void TMainForm::btnTimeOutClick(TComponent *)
{
    StartTimeOut();
}

void TMainForm::StartTimeOut()
{
    int seconds = 0;
    if (SettingPlayForm->TimeOutStart->Checked()) {
        seconds = platform::StrToInt(SettingPlayForm->TimeOutCnt->Text());
    } else {
        // The time dialog is borrowed with a two-digit mask, which it gets back however it
        // closes. The length is the text as typed under the two-digit mask: under the given-back
        // mask the field would read "  :60", which never converts.
        TcxMaskEdit *field = EditTimeForm->TimeEdt;
        EditTimeForm->SetText(QStringLiteral("Редактирование таймаута"));
        field->SetEditMask(QStringLiteral("!90;1;_"));
        int result = mrCancel;
        QString typed;
        try {
            result = EditTimeForm->ShowModal();
            typed = field->Text();
        } catch (...) {
            field->SetEditMask(QStringLiteral("!90:00;1;_"));
            throw;
        }
        field->SetEditMask(QStringLiteral("!90:00;1;_"));
        if (result != mrOk)
            return;
        seconds = platform::StrToInt(typed);
    }
    btnStopClick(this);
    timeOutRunning = true;
    timeOutEnd = platform::IncSecond(platform::Now(), seconds);
}

void TMainForm::Timer1Timer(TComponent *)
{
    // One reading of the clock serves the whole step, so the clock and the rows agree.
    const TDateTime now = platform::Now();
    if (timeOutRunning) {
        const console::GameClock::Result r = console::GameClock::TimeOutStep(timeOutEnd, timeOutLeft, now);
        TimeOutEdt->SetText(r.text);
        if (!r.ended)
            return;
        // Cleared before the start, whose error box lets the next ticks run meanwhile: they find
        // the time-out over and do not end it again.
        timeOutRunning = false;
        if (SettingPlayForm->TimeOutSiren->Checked())
            pendSiren = true;
        if (SettingPlayForm->TimeOutAfterStart->Checked()) {
            try {
                btnStartClick(this);
            } catch (...) {
                platform::ShowCurrentException();
            }
        }
        return;
    }
    if (!clockRunning)
        return;

    const console::GameClock::Result r =
        console::GameClock::Step(clockBase, clockStartedAt, now, SettingPlayForm->TimeBackEdt->Checked(),
                                 SettingPlayForm->PeriodLenEdt->Text());
    TimeEdt->SetText(r.text);
    if (r.ended) {
        if (SettingPlayForm->cbSound->Checked())
            pendSiren = true;
        btnStopClick(this);
    }
    console::SuspensionRowsOf(*this, true).Step(now);
    console::SuspensionRowsOf(*this, false).Step(now);
}
