/*
 * Places the edit on the owner form's client area unless given a parent, and publishes each text
 * change.
 */
#include "platform/TEdit.h"

#include "platform/TForm.h"

TEdit::TEdit(TComponent *owner, QWidget *parent)
    : SingleLineEdit(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) { PublishText(t); });
}
