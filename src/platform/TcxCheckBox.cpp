/*
 * Wraps a Qt check box as a platform control: each toggle, by the operator or by setChecked,
 * publishes the new state and fires the click notification.
 */
#include "platform/TcxCheckBox.h"

#include "platform/TForm.h"

TcxCheckBox::TcxCheckBox(TComponent *owner, QWidget *parent)
    : QCheckBox(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        PublishChecked(on);
        Clicked();
    });
}

void TcxCheckBox::SetText(const QString &t)
{
    setText(t);
    PublishText(t);
}
