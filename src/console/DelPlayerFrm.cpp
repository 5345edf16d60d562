#include "console/DelPlayerFrm.h"

#include "platform/TSpinEdit.h"
#include "platform/TcxButton.h"
#include "platform/TcxMaskEdit.h"

TDelPlayerForm *DelPlayerForm = nullptr;

TDelPlayerForm::TDelPlayerForm(TComponent *owner) : TForm(owner)
{
    SetName(QStringLiteral("DelPlayerForm"));
    SetCaption(QStringLiteral("Удаление игрока"));
    SetClientSize(353, 80);
    SetPosition(TPosition::poScreenCenter);

    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(19);
    Player = new TSpinEdit(this);
    Player->SetName(QStringLiteral("Player"));
    Player->SetBounds(12, 24, 49, 33);
    Player->setFont(tahoma);
    Player->SetRange(1, 99);
    TimeEdt = new TcxMaskEdit(this);
    TimeEdt->SetName(QStringLiteral("TimeEdt"));
    TimeEdt->SetBounds(72, 24, 49, 33);
    TimeEdt->setFont(tahoma);
    TimeEdt->SetEditMask(QStringLiteral("!0:00;1;_"));
    TimeEdt->SetText(QStringLiteral("0:00"));
    Button1 = new TcxButton(this);
    Button1->SetName(QStringLiteral("Button1"));
    Button1->SetCaption(QStringLiteral("Удалить"));
    Button1->SetBounds(136, 24, 95, 33);
    Button1->ModalResult = mrOk;
    Button2 = new TcxButton(this);
    Button2->SetName(QStringLiteral("Button2"));
    Button2->SetCaption(QStringLiteral("Отмена"));
    Button2->SetBounds(244, 24, 95, 33);
    Button2->ModalResult = mrCancel;

    QWidget::setTabOrder(TimeEdt, Button1);
    QWidget::setTabOrder(Button1, Button2);
    QWidget::setTabOrder(Button2, Player);

    OnActivate = [this](TComponent *s) { FormActivate(s); };
}

void TDelPlayerForm::FormActivate(TComponent *)
{
    Player->SetValue(0); // below the range: shows its minimum, 1
    TimeEdt->SetText(QStringLiteral("0:00"));
}
