#pragma once
// The time dialog: one masked field, "Изменить" (mrOk) and "Отмена" (mrCancel). Its users set
// the caption and the mask they need, fill the field and read it after mrOk.
#include "platform/TForm.h"

class TcxMaskEdit;
class TcxButton;

class TEditTimeForm : public TForm {
    Q_OBJECT
public:
    explicit TEditTimeForm(TComponent *owner);

    TcxMaskEdit *TimeEdt;
    TcxButton *Button1; // "Изменить"
    TcxButton *Button2; // "Отмена"
};

extern TEditTimeForm *EditTimeForm;
