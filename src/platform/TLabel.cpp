/*
 * Plain-text label parented to ClientOf(owner) when no parent is given; setting text resizes and
 * publishes it.
 */
#include "platform/TLabel.h"

#include "platform/TForm.h"

TLabel::TLabel(TComponent *owner, QWidget *parent)
    : QLabel(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    setTextFormat(Qt::PlainText);
}

void TLabel::SetText(const QString &t)
{
    setText(t);
    adjustSize();
    PublishText(t);
}
