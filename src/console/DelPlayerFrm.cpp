/*
 * Builds the suspension dialog's controls at fixed positions with one shared font. Each activation
 * resets the player and the time, so the dialog never shows the previous entry.
 */
#include "console/DelPlayerFrm.h"

#include "platform/NewControl.h"
#include "platform/TSpinEdit.h"
#include "platform/TcxButton.h"
#include "platform/TcxMaskEdit.h"
#include "platform/VclFont.h"

TDelPlayerForm *DelPlayerForm = nullptr;

TDelPlayerForm::TDelPlayerForm(TComponent *owner) : TForm(owner)
{
    SetName(QStringLiteral("DelPlayerForm"));
    SetCaption(QStringLiteral("Удаление игрока"));
    SetClientSize(353, 80);
    SetPosition(TPosition::poScreenCenter);

    const QFont tahoma = platform::VclFont(QStringLiteral("Tahoma"), 19);
    Player = platform::NewControl<TSpinEdit>(this, "Player", 12, 24, 49, 33);
    Player->setFont(tahoma);
    Player->SetRange(1, 99);
    TimeEdt = platform::NewControl<TcxMaskEdit>(this, "TimeEdt", 72, 24, 49, 33);
    TimeEdt->setFont(tahoma);
    TimeEdt->SetEditMask(QStringLiteral("!0:00;1;_"));
    // The starting text follows the mask's "m:ss" layout, the form that ClockText::SuspensionValue
    // reads.
    TimeEdt->SetText(QStringLiteral("0:00"));
    // Each button closes the modal dialog with its result: mrOk to delete the player, mrCancel to
    // cancel.
    Button1 = TcxButton::ModalButton(this, "Button1", QStringLiteral("Удалить"), mrOk, 136, 24, 95, 33);
    Button2 = TcxButton::ModalButton(this, "Button2", QStringLiteral("Отмена"), mrCancel, 244, 24, 95, 33);

    // The time first: typing at once sets the time.
    SetTabOrder({TimeEdt, Button1, Button2, Player});

    // The handler runs on every activation, not only the first, so each use starts clean.
    OnActivate = [this](TComponent *s) { FormActivate(s); };
}

void TDelPlayerForm::FormActivate(TComponent *)
{
    // The spin edit's range starts at 1, so setting 0 leaves it at its minimum.
    Player->SetValue(0); // below the range: shows its minimum, 1
    TimeEdt->SetText(QStringLiteral("0:00"));
}
