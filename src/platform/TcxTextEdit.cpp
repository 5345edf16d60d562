/*
 * Line edit that publishes and reports every text change, and keeps a committed edit value that
 * Enter, leaving the edit, or SetText updates.
 */
#include "platform/TcxTextEdit.h"

#include "platform/TForm.h"

TcxTextEdit::TcxTextEdit(TComponent *owner, QWidget *parent)
    : SingleLineEdit(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        PublishText(t);
        platform::Fire(OnChange, this);
    });
    connect(this, &QLineEdit::returnPressed, this, [this] { CommitEditValue(); });
}

void TcxTextEdit::SetText(const QString &t)
{
    setText(t);
    CommitEditValue();
}

void TcxTextEdit::CommitEditValue()
{
    // Text unchanged since the last commit: Enter followed by a focus loss reports only once.
    if (text() == editValue_)
        return;
    editValue_ = text();
    platform::Fire(OnEditValueChanged, this);
}

void TcxTextEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    CommitEditValue();
}

void TcxTextEdit::SetReadOnly(bool v)
{
    TControl::SetReadOnly(v);
    setReadOnly(v);
}
