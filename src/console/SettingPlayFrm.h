#pragma once
// The match settings dialog. Its controls hold the match settings for the whole run; the
// console reads them where it uses them. "Сохранить" closes it with mrOk, "Отмена" or the
// close box with mrCancel; closing only hides it, so the controls keep their contents.
#include "platform/TForm.h"

class TcxLabel;
class TcxMaskEdit;
class TcxCheckBox;
class TcxButton;

class TSettingPlayForm : public TForm {
    Q_OBJECT
public:
    explicit TSettingPlayForm(TComponent *owner);

    TcxLabel *cxLabel1;
    TcxMaskEdit *PeriodLenEdt; // period length "mm:ss"
    TcxCheckBox *TimeBackEdt;  // the clock counts down
    TcxLabel *cxLabel2;
    TcxLabel *cxLabel3;
    TcxMaskEdit *LenSoundEdt; // siren length in seconds, "9,9"
    TcxCheckBox *cbSound;     // siren at the end of a period
    TcxLabel *TimeOutCntLB;
    TcxMaskEdit *TimeOutCnt;        // time-out length in seconds
    TcxCheckBox *TimeOutStart;      // the time-out button starts one at once
    TcxCheckBox *TimeOutAfterStart; // the clock starts again when a time-out ends
    TcxCheckBox *TimeOutSiren;      // siren at the end of a time-out
    TcxButton *Button1;             // "Сохранить"
    TcxButton *Button2;             // "Отмена"
};

extern TSettingPlayForm *SettingPlayForm;
