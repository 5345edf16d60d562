#include "platform/TSpinEdit.h"

#include "platform/TForm.h"

#include <QLineEdit>

TSpinEdit::TSpinEdit(TComponent *owner, QWidget *parent)
    : QSpinBox(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    HookInputOf(lineEdit());
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString &t) { PublishText(t); });
    connect(this, &QSpinBox::valueChanged, this, [this](int v) { PublishValue(v); });
}

QString TSpinEdit::Text() const
{
    return lineEdit()->text();
}

void TSpinEdit::SetText(const QString &t)
{
    lineEdit()->setText(t);
}

int TSpinEdit::Value() const
{
    bool ok = false;
    int v = lineEdit()->text().trimmed().toInt(&ok);
    return ok ? v : minimum();
}

void TSpinEdit::focusOutEvent(QFocusEvent *e)
{
    const int v = Value();
    setValue(qBound(minimum(), v, maximum()));
    QSpinBox::focusOutEvent(e);
}
