/*
 * Shows a picture in a label, stretched to the label's size.
 */
#include "platform/TImage.h"

#include "platform/TForm.h"

TImage::TImage(TComponent *owner, QWidget *parent)
    : QLabel(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    setScaledContents(true);
}
