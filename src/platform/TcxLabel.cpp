/*
 * Label that publishes every text the program sets on it.
 */
#include "platform/TcxLabel.h"

#include "platform/TForm.h"

TcxLabel::TcxLabel(TComponent *owner, QWidget *parent)
    : QLabel(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    // Text that looks like markup is shown as typed.
    setTextFormat(Qt::PlainText);
}

void TcxLabel::SetText(const QString &t)
{
    setText(t);
    PublishText(t);
}
