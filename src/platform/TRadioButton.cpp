/*
 * Radio button parented to ClientOf(owner) when no parent is given; each toggle publishes its
 * checked state.
 */
#include "platform/TRadioButton.h"

#include "platform/TForm.h"

TRadioButton::TRadioButton(TComponent *owner, QWidget *parent)
    : QRadioButton(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        PublishChecked(on);
        // Only becoming checked fires Clicked.
        if (on)
            Clicked();
    });
}

void TRadioButton::SetText(const QString &t)
{
    setText(t);
    PublishText(t);
}
