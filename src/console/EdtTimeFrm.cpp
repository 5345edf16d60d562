/*
 * Builds the time dialog with a game-clock mask and the text "00:00" as defaults; callers replace
 * the caption and mask as needed.
 */
#include "console/EdtTimeFrm.h"

#include "platform/NewControl.h"
#include "platform/TcxButton.h"
#include "platform/TcxMaskEdit.h"
#include "platform/VclFont.h"

TEditTimeForm *EditTimeForm = nullptr;

TEditTimeForm::TEditTimeForm(TComponent *owner) : TForm(owner)
{
    SetName(QStringLiteral("EditTimeForm"));
    SetCaption(QStringLiteral("Редактирование времени игры"));
    SetClientSize(309, 58);
    SetPosition(TPosition::poScreenCenter);

    const QFont tahoma = platform::VclFont(QStringLiteral("Tahoma"), 21);
    TimeEdt = platform::NewControl<TcxMaskEdit>(this, "TimeEdt", 12, 13, 73, 32);
    TimeEdt->setFont(tahoma);
    // The default layout matches ClockText::Game's "mm:ss" text, which is what GameValue reads
    // back after mrOk.
    TimeEdt->SetEditMask(QStringLiteral("!90:00;1;_"));
    TimeEdt->SetText(QStringLiteral("00:00"));
    Button1 = TcxButton::ModalButton(this, "Button1", QStringLiteral("Изменить"), mrOk, 100, 13, 95, 32);
    Button2 = TcxButton::ModalButton(this, "Button2", QStringLiteral("Отмена"), mrCancel, 203, 13, 95, 32);
}
