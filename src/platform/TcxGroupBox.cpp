/*
 * Places the group box under the given parent, else under the owner form's client.
 */
#include "platform/TcxGroupBox.h"

#include "platform/TForm.h"

TcxGroupBox::TcxGroupBox(TComponent *owner, QWidget *parent)
    : QGroupBox(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
}
