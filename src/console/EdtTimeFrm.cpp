#include "console/EdtTimeFrm.h"

#include "platform/TcxButton.h"
#include "platform/TcxMaskEdit.h"

TEditTimeForm *EditTimeForm = nullptr;

TEditTimeForm::TEditTimeForm(TComponent *owner) : TForm(owner)
{
    SetName(QStringLiteral("EditTimeForm"));
    SetCaption(QStringLiteral("Редактирование времени игры"));
    SetClientSize(309, 58);
    SetPosition(TPosition::poScreenCenter);

    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(21);
    TimeEdt = new TcxMaskEdit(this);
    TimeEdt->SetName(QStringLiteral("TimeEdt"));
    TimeEdt->SetBounds(12, 13, 73, 32);
    TimeEdt->setFont(tahoma);
    TimeEdt->SetEditMask(QStringLiteral("!90:00;1;_"));
    TimeEdt->SetText(QStringLiteral("00:00"));
    Button1 = new TcxButton(this);
    Button1->SetName(QStringLiteral("Button1"));
    Button1->SetCaption(QStringLiteral("Изменить"));
    Button1->SetBounds(100, 13, 95, 32);
    Button1->ModalResult = mrOk;
    Button2 = new TcxButton(this);
    Button2->SetName(QStringLiteral("Button2"));
    Button2->SetCaption(QStringLiteral("Отмена"));
    Button2->SetBounds(203, 13, 95, 32);
    Button2->ModalResult = mrCancel;
}
