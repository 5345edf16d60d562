/*
 * Group box parented to ClientOf(owner) when no parent is given; SetText also publishes the title.
 */
#include "platform/TGroupBox.h"

#include "platform/TForm.h"

TGroupBox::TGroupBox(TComponent *owner, QWidget *parent)
    : QGroupBox(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
}

void TGroupBox::SetText(const QString &t)
{
    setTitle(t);
    PublishText(t);
}
