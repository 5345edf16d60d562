// The main window's start and end of life and the state it keeps across a restart:
// - section "Setting" of the executable's INI file: the match settings (the controls of the
//   settings dialog), written by the settings command on "Сохранить" only;
// - section "Timer": the game clock and the suspension rows, written every second and at close;
// - "config.ini": the text of every register-bound spin edit, the tick of every register-bound
//   check box and the automatic transmission toggle, written at close.
#include "console/GameClock.h"
#include "console/MainFrm.h"
#include "console/SettingPlayFrm.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/IniSnapshot.h"
#include "platform/Paths.h"
#include "platform/TApplication.h"
#include "platform/TMemo.h"
#include "platform/TcxCheckBox.h"
#include "platform/TcxMaskEdit.h"
#include "platform/TcxTextEdit.h"
#include "platform/TdxBarButton.h"
#include "protocol/TGPCheckBox.h"
#include "protocol/TGPStringGrid.h"
#include "protocol/TgpSpinEdit.h"
#include "protocol/TgpTimeEdit.h"

#include <QPalette>
#include <QStringList>
#include <QTimer>

using console::GameClock;
using platform::TDateTime;

namespace {

const QString kSetting = QStringLiteral("Setting");
const QString kTimer = QStringLiteral("Timer");

QString ConfigPath()
{
    return platform::ExeDir() + QStringLiteral("config.ini");
}

QString Row(const char *key, int row)
{
    return QLatin1String(key) + QString::number(row);
}

// Runs one save; a failure is kept (its message once) so that the rest still runs.
template <typename F> void Attempt(QStringList &errors, F &&save)
{
    try {
        save();
    } catch (const platform::Exception &e) {
        if (!errors.contains(e.Message()))
            errors << e.Message();
    }
}

// Section "Timer": the 22 keys of the one-second save, or with the grids' time cells the 28
// keys of the close.
void WriteTimerSection(TMainForm &f, bool withCells)
{
    platform::TIniFile ini(platform::ExeIniPath());
    ini.BeginBatch();
    ini.WriteString(kTimer, QStringLiteral("Time"), f.TimeEdt->Text());
    ini.WriteInteger(kTimer, QStringLiteral("Start"), f.clockRunning ? 1 : 0);
    // A value that runs is kept as a pair of whole seconds that gives it back to within half a
    // second; one that stands (a stopped clock, a free row) is kept as it is, each date-time
    // cut to its whole second by its text.
    const auto saved = [running = f.clockRunning](bool counts, TDateTime value, TDateTime stamp, bool down) {
        return running && counts ? GameClock::SavedPair(value, stamp, down)
                                 : GameClock::WholeSeconds{value, stamp};
    };
    const GameClock::WholeSeconds clock =
        saved(true, f.clockBase, f.clockStartedAt, SettingPlayForm->TimeBackEdt->Checked());
    ini.WriteDateTime(kTimer, QStringLiteral("tm1"), clock.stamp);
    ini.WriteDateTime(kTimer, QStringLiteral("tm"), clock.value);
    for (int r = 0; r < 3; ++r) {
        // The suspensions count down while the clock runs.
        const GameClock::WholeSeconds left = saved(f.delPlayerL[r] > 0, f.delTimeL[r], f.delStampL[r], true);
        const GameClock::WholeSeconds right = saved(f.delPlayerR[r] > 0, f.delTimeR[r], f.delStampR[r], true);
        ini.WriteDateTime(kTimer, Row("tmul", r), left.value);
        ini.WriteDateTime(kTimer, Row("tmu1l", r), left.stamp);
        ini.WriteDateTime(kTimer, Row("tmur", r), right.value);
        ini.WriteDateTime(kTimer, Row("tmu1r", r), right.stamp);
        ini.WriteInteger(kTimer, Row("playerl", r), f.delPlayerL[r]);
        ini.WriteInteger(kTimer, Row("playerr", r), f.delPlayerR[r]);
        if (withCells) {
            ini.WriteString(kTimer, Row("DeLstR", r), f.DeLstR->Cells(1, r));
            ini.WriteString(kTimer, Row("DeLstL", r), f.DeLstL->Cells(1, r));
        }
    }
    ini.Commit();
}

// Sections "Setting" and "Timer" into the settings dialog, the clock and the suspension rows.
// True when the write of "LoadConfig" failed (its error is in `errors`).
bool ReadSettingsAndTimer(TMainForm &f, QStringList &errors)
{
    // About forty reads: one parse of the file instead of one each.
    const platform::IniSnapshot ini(platform::ExeIniPath());
    TSettingPlayForm *s = SettingPlayForm;
    s->PeriodLenEdt->SetText(
        ini.ReadString(kSetting, QStringLiteral("PeriodLenEdt"), QStringLiteral("20:00")));
    s->LenSoundEdt->SetText(ini.ReadString(kSetting, QStringLiteral("LenSoundEdt"), QStringLiteral("1,0")));
    s->TimeBackEdt->SetChecked(ini.ReadBool(kSetting, QStringLiteral("TimeBackEdt"), false));
    s->cbSound->SetChecked(ini.ReadBool(kSetting, QStringLiteral("cbSound"), false));
    f.Memo1->SetVisible(ini.ReadBool(kSetting, QStringLiteral("Memo"), false));
    f.FitFrameLog();
    s->TimeOutCnt->SetText(ini.ReadString(kSetting, QStringLiteral("TimeOutCnt"), QStringLiteral("60")));
    s->TimeOutAfterStart->SetChecked(ini.ReadBool(kSetting, QStringLiteral("TimeOutAfterStart"), false));
    s->TimeOutStart->SetChecked(ini.ReadBool(kSetting, QStringLiteral("TimeOutStart"), false));
    s->TimeOutSiren->SetChecked(ini.ReadBool(kSetting, QStringLiteral("TimeOutSiren"), false));

    f.clockRunning = ini.ReadInteger(kTimer, QStringLiteral("Start"), 0) != 0;
    f.clockBase = ini.ReadDateTime(kTimer, QStringLiteral("tm"), platform::Now());
    f.clockStartedAt = ini.ReadDateTime(kTimer, QStringLiteral("tm1"), platform::Now());
    for (int r = 0; r < 3; ++r) {
        f.delTimeL[r] = ini.ReadDateTime(kTimer, Row("tmul", r), 0);
        f.delStampL[r] = ini.ReadDateTime(kTimer, Row("tmu1l", r), 0);
        f.delTimeR[r] = ini.ReadDateTime(kTimer, Row("tmur", r), 0);
        f.delStampR[r] = ini.ReadDateTime(kTimer, Row("tmu1r", r), 0);
        f.delPlayerL[r] = ini.ReadInteger(kTimer, Row("playerl", r), 0);
        f.delPlayerR[r] = ini.ReadInteger(kTimer, Row("playerr", r), 0);
        if (f.delPlayerL[r] > 0) {
            f.DeLstL->SetCells(0, r, QString::number(f.delPlayerL[r]));
            f.DeLstL->SetCells(1, r, ini.ReadString(kTimer, Row("DeLstL", r), QString()));
        }
        if (f.delPlayerR[r] > 0) {
            f.DeLstR->SetCells(0, r, QString::number(f.delPlayerR[r]));
            f.DeLstR->SetCells(1, r, ini.ReadString(kTimer, Row("DeLstR", r), QString()));
        }
    }

    if (ini.ReadInteger(kSetting, QStringLiteral("LoadConfig"), 0) != 1)
        return false;
    f.pendStartup = true;
    // A folder that cannot be written must not stop the start: the error is shown once the
    // window is up.
    bool failed = true;
    Attempt(errors, [&] {
        platform::TIniFile(ini.FileName()).WriteInteger(kSetting, QStringLiteral("LoadConfig"), 0);
        failed = false;
    });
    return failed;
}

// The saved values of the register-bound spin edits and check boxes and the automatic
// transmission toggle, from "config.ini".
void ReadControlValues(TMainForm &f)
{
    const platform::IniSnapshot ini(ConfigPath());
    for (int i = 0; i < f.ComponentCount(); ++i) {
        TComponent *c = f.Components(i);
        const QString kind = c->ClassName();
        if (kind == QLatin1String("TgpSpinEdit"))
            static_cast<TgpSpinEdit *>(c)->SetText(
                ini.ReadString(c->Name(), TMainForm::kSavedTextKey, QStringLiteral("0")));
        else if (kind == QLatin1String("TGPCheckBox"))
            static_cast<TGPCheckBox *>(c)->SetChecked(
                ini.ReadBool(c->Name(), TMainForm::kSavedCheckedKey, false));
    }
    f.dxBarButton5->SetDown(ini.ReadBool(kSetting, QStringLiteral("AutoSend"), false));
}

void WriteControlValues(TMainForm &f)
{
    platform::TIniFile ini(ConfigPath());
    ini.BeginBatch();
    for (int i = 0; i < f.ComponentCount(); ++i) {
        TComponent *c = f.Components(i);
        const QString kind = c->ClassName();
        if (kind == QLatin1String("TgpSpinEdit"))
            ini.WriteString(c->Name(), TMainForm::kSavedTextKey, static_cast<TgpSpinEdit *>(c)->Text());
        else if (kind == QLatin1String("TGPCheckBox"))
            ini.WriteBool(c->Name(), TMainForm::kSavedCheckedKey, static_cast<TGPCheckBox *>(c)->Checked());
    }
    ini.WriteBool(kSetting, QStringLiteral("AutoSend"), f.dxBarButton5->Down());
    ini.Commit();
}

} // namespace

void TMainForm::FormShow(TComponent *Sender)
{
    TFormPort::FormShow(Sender);
    CreateLineEditors();
    QStringList errors;
    // The layout and the register maps exist before the first request and before the board
    // setup hot key can arrive. A layout file the loader cannot convert stops only the loader
    // (the maps and the segment table stay as far as it got): the saved match, the hot keys
    // and the board traffic still start, and the error is shown once the window is up so
    // that the technician learns which file is bad.
    Attempt(errors, [&] { LoadElementConfig(); });
    RegisterHotKeys();
    // The right grid takes the colours of the first text line's style: its background and its
    // text colour with it, so that the players stay readable whatever the skin.
    DeLstR->SetColor(strEdt1->StyleColor());
    DeLstR->SetFontColor(strEdt1->palette().color(QPalette::Text));
    // The one-second save writes the same file and would only repeat a failure of the
    // "LoadConfig" write: it then stays quiet until one of its saves succeeds.
    if (ReadSettingsAndTimer(*this, errors))
        timerSaveFailed = true;
    // The values are restored while automatic transmission is still off: they raise no request.
    ReadControlValues(*this);
    if (clockRunning)
        LockTimeEdit();
    pendSendPcTime = true;
    periodicOn = true;
    if (errors.isEmpty())
        return;
    // The errors are shown once the window is up.
    QTimer::singleShot(0, this, [errors] {
        for (const QString &e : errors)
            platform::ShowException(e);
    });
}

void TMainForm::FitFrameLog()
{
    if (!Memo1->Visible())
        return;
    const int right = Memo1->Left() + Memo1->Width() + kFrameLogMargin;
    const int bottom = Memo1->Top() + Memo1->Height() + kFrameLogMargin;
    if (ClientWidth() < right || ClientHeight() < bottom)
        SetClientSize(qMax(ClientWidth(), right), qMax(ClientHeight(), bottom));
}

void TMainForm::FormClose(TComponent *Sender, TCloseAction &Action)
{
    UnregisterHotKeys();
    // Requests raised just before the close can still go out meanwhile.
    platform::Sleep(100);
    platform::Sleep(200);
    // A folder that cannot be written must not keep the program from ending: each store is
    // saved as far as it goes, the worker is stopped, and then the errors are shown.
    QStringList errors;
    Attempt(errors, [&] { WriteTimerSection(*this, true); });
    Attempt(errors, [&] { WriteControlValues(*this); });
    Attempt(errors, [&] { TFormPort::FormClose(Sender, Action); });
    for (const QString &e : errors)
        platform::ShowException(e);
}

void TMainForm::Timer2Timer(TComponent *)
{
    // A save that keeps failing is reported once, until a save succeeds again. The saves go on
    // every second while the box is open: the next one that succeeds ends the quiet.
    try {
        WriteTimerSection(*this, false);
        timerSaveFailed = false;
    } catch (const platform::Exception &) {
        if (timerSaveFailed)
            return;
        timerSaveFailed = true;
        platform::ShowCurrentException();
    }
}

void TMainForm::dxBarButton3Click(TComponent *)
{
    if (SettingPlayForm->ShowModal() != mrOk)
        return;
    TSettingPlayForm *s = SettingPlayForm;
    platform::TIniFile ini(platform::ExeIniPath());
    ini.BeginBatch();
    ini.WriteString(kSetting, QStringLiteral("PeriodLenEdt"), s->PeriodLenEdt->Text());
    ini.WriteString(kSetting, QStringLiteral("LenSoundEdt"), s->LenSoundEdt->Text());
    ini.WriteBool(kSetting, QStringLiteral("TimeBackEdt"), s->TimeBackEdt->Checked());
    ini.WriteBool(kSetting, QStringLiteral("cbSound"), s->cbSound->Checked());
    ini.WriteString(kSetting, QStringLiteral("TimeOutCnt"), s->TimeOutCnt->Text());
    ini.WriteBool(kSetting, QStringLiteral("TimeOutAfterStart"), s->TimeOutAfterStart->Checked());
    ini.WriteBool(kSetting, QStringLiteral("TimeOutStart"), s->TimeOutStart->Checked());
    ini.WriteBool(kSetting, QStringLiteral("TimeOutSiren"), s->TimeOutSiren->Checked());
    ini.Commit();
}
