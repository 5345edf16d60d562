#include "platform/TcxSpinEdit.h"

#include "platform/TForm.h"

#include <QLineEdit>
#include <climits>

TcxSpinEdit::TcxSpinEdit(TComponent *owner, QWidget *parent)
    : QSpinBox(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    setKeyboardTracking(false);
    ApplyRange();
    HookInputOf(lineEdit());
    shownText_ = Text();
    PublishText(shownText_);
    // Typed text reaches the line edit's signal; text set with a value only the spin box's.
    auto textChanged = [this] {
        QString t = Text();
        if (t == shownText_)
            return;
        shownText_ = t;
        PublishText(t);
        platform::Fire(OnChange, this);
    };
    connect(lineEdit(), &QLineEdit::textChanged, this, textChanged);
    connect(this, &QSpinBox::textChanged, this, textChanged);
    connect(this, &QSpinBox::valueChanged, this, [this](int v) {
        PublishValue(v);
        platform::Fire(OnValueChanged, this);
    });
}

QString TcxSpinEdit::Text() const
{
    return lineEdit()->text();
}

void TcxSpinEdit::SetText(const QString &t)
{
    lineEdit()->setText(t);
    interpretText();
    // Text that is not a value in range leaves the last value standing.
    if (lineEdit()->text() != textFromValue(value()))
        lineEdit()->setText(textFromValue(value()));
}

void TcxSpinEdit::SetValue(double v)
{
    setValue(int(v));
}

void TcxSpinEdit::SetMinValue(double v)
{
    min_ = v;
    ApplyRange();
}

void TcxSpinEdit::SetMaxValue(double v)
{
    max_ = v;
    PublishMaxValue(v);
    ApplyRange();
}

void TcxSpinEdit::ApplyRange()
{
    if (min_ == 0 && max_ == 0)
        setRange(INT_MIN, INT_MAX);
    else
        setRange(int(min_), int(qMax(min_, max_)));
}

void TcxSpinEdit::SetReadOnly(bool v)
{
    TControl::SetReadOnly(v);
    setReadOnly(v);
}

void TcxSpinEdit::ValidateEdit()
{
    interpretText();
}
