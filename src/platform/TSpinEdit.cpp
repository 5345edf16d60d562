/*
 * Extends a QSpinBox so that numbers outside the range can be typed and are pulled into the range
 * afterwards. validate widens what the spin box accepts, while fixup, focusOutEvent and Value all
 * read the text through ValueOf, which clamps it. The constructor connects the line edit's text
 * and the spin box's value to the TControl publishing calls.
 */
#include "platform/TSpinEdit.h"

#include "platform/TForm.h"

#include <QLineEdit>
#include <QRegularExpression>

TSpinEdit::TSpinEdit(TComponent *owner, QWidget *parent)
    : QSpinBox(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    HookInputOf(lineEdit());
    // Every keystroke publishes the text, while valueChanged publishes only values the spin box
    // has taken.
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

namespace {

// Digits with an optional sign: what the edit takes, in range or not.
const QRegularExpression &Number()
{
    static const QRegularExpression number(QStringLiteral("^([+-]?)([0-9]*)$"));
    return number;
}

} // namespace

int TSpinEdit::ValueOf(const QString &text) const
{
    const QString t = text.trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    if (ok)
        return qBound(minimum(), v, maximum());
    // Digits too many for an integer lie beyond the range, on the side of their sign.
    const QRegularExpressionMatch number = Number().match(t);
    if (number.hasMatch() && number.capturedLength(2) > 0)
        return number.captured(1) == QLatin1String("-") ? minimum() : maximum();
    return minimum();
}

int TSpinEdit::Value() const
{
    return ValueOf(lineEdit()->text());
}

QValidator::State TSpinEdit::validate(QString &input, int &pos) const
{
    const QValidator::State inRange = QSpinBox::validate(input, pos);
    if (inRange != QValidator::Invalid)
        return inRange;
    // The pattern also matches an empty text or a lone sign, so both of these stay Intermediate.
    return Number().match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

void TSpinEdit::fixup(QString &input) const
{
    input = QString::number(ValueOf(input));
}

void TSpinEdit::focusOutEvent(QFocusEvent *e)
{
    // setValue also rewrites the text to the value it took; for example, "150" under a maximum of
    // 99 becomes "99".
    setValue(Value());
    QSpinBox::focusOutEvent(e);
}
