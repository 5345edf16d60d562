/*
 * Check box that publishes its new state before calling Clicked on each toggle, so code reading
 * PubChecked there sees the change.
 */
#include "platform/TCheckBox.h"

#include "platform/TForm.h"

TCheckBox::TCheckBox(TComponent *owner, QWidget *parent)
    : QCheckBox(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        PublishChecked(on);
        Clicked();
    });
}

void TCheckBox::SetText(const QString &t)
{
    setText(t);
    PublishText(t);
}
