/*
 * Push button that runs Clicked on each click. When ModalResult is nonzero and its window is a
 * TForm, it then hands that result to the form.
 */
#include "platform/TButton.h"

#include "platform/TForm.h"

TButton::TButton(TComponent *owner, QWidget *parent)
    : QPushButton(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    connect(this, &QPushButton::clicked, this, [this] {
        Clicked();
        if (ModalResult != 0)
            if (auto *form = dynamic_cast<TForm *>(window()))
                form->SetModalResult(ModalResult);
    });
}

void TButton::SetText(const QString &t)
{
    setText(t);
    PublishText(t);
}
