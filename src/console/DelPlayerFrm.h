#pragma once
// The suspension dialog: player number (1 to 99) and penalty time "m:ss"; "Удалить" (mrOk),
// "Отмена" (mrCancel). Each activation starts again from player 1 and time 0:00.
#include "platform/TForm.h"

class TSpinEdit;
class TcxMaskEdit;
class TcxButton;

class TDelPlayerForm : public TForm {
    Q_OBJECT
public:
    explicit TDelPlayerForm(TComponent *owner);

    void FormActivate(TComponent *Sender);

    TSpinEdit *Player;
    TcxMaskEdit *TimeEdt;
    TcxButton *Button1; // "Удалить"
    TcxButton *Button2; // "Отмена"
};

extern TDelPlayerForm *DelPlayerForm;
