#include "platform/TcxTextEdit.h"

#include "platform/TForm.h"

TcxTextEdit::TcxTextEdit(TComponent *owner, QWidget *parent)
    : QLineEdit(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        PublishText(t);
        platform::Fire(OnChange, this);
    });
}

void TcxTextEdit::SetReadOnly(bool v)
{
    TControl::SetReadOnly(v);
    setReadOnly(v);
}
