#include "platform/TcxMaskEdit.h"

#include "platform/TForm.h"

#include <QFocusEvent>

TcxMaskEdit::TcxMaskEdit(TComponent *owner, QWidget *parent)
    : QLineEdit(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        PublishText(Text());
        platform::Fire(OnChange, this);
    });
}

void TcxMaskEdit::SetEditMask(const QString &mask)
{
    QString keep = Text();
    editMask_ = mask;
    QStringList parts = mask.split(QLatin1Char(';'));
    QString m = parts.value(0);
    saveLiterals_ = parts.size() < 2 || parts[1] != QLatin1String("0");
    blank_ = parts.size() >= 3 && !parts[2].isEmpty() ? parts[2][0] : QLatin1Char('_');
    leadingBlanks_ = m.startsWith(QLatin1Char('!'));
    if (leadingBlanks_)
        m.remove(0, 1);

    // Qt's notation: 9 = digit required, 0 = digit permitted; literals escaped.
    QString qt;
    positions_.clear();
    for (int i = 0; i < m.size(); ++i) {
        QChar c = m[i];
        if (c == QLatin1Char('0')) {
            qt += QLatin1Char('9');
            positions_ += QLatin1Char('r');
        } else if (c == QLatin1Char('9')) {
            qt += QLatin1Char('0');
            positions_ += QLatin1Char('o');
        } else {
            if (c == QLatin1Char('\\') && i + 1 < m.size())
                c = m[++i];
            qt += QLatin1Char('\\');
            qt += c;
            positions_ += c;
        }
    }
    setInputMask(m.isEmpty() ? QString() : qt + QLatin1Char(';') + blank_);
    SetText(keep);
}

QString TcxMaskEdit::Text() const
{
    if (positions_.isEmpty())
        return text();
    QString shown = displayText();
    QString out;
    for (int i = 0; i < positions_.size(); ++i) {
        QChar p = positions_[i];
        QChar c = i < shown.size() ? shown[i] : blank_;
        bool input = p == QLatin1Char('r') || p == QLatin1Char('o');
        if (!input && !saveLiterals_)
            continue;
        out += input && c == blank_ ? QLatin1Char(' ') : c;
    }
    return out;
}

void TcxMaskEdit::SetText(const QString &t)
{
    if (positions_.isEmpty()) {
        setText(t);
        return;
    }
    // Lay the text over the mask's positions; a shorter text leaves the optional positions
    // empty at the start (leading "!") or at the end.
    QString chars = t;
    int inputs = 0;
    for (QChar p : positions_)
        inputs += (p == QLatin1Char('r') || p == QLatin1Char('o')) ? 1 : 0;
    int full = saveLiterals_ ? int(positions_.size()) : inputs;
    if (leadingBlanks_ && chars.size() < full)
        chars = QString(full - chars.size(), QLatin1Char(' ')) + chars;
    QString laid;
    int k = 0;
    for (QChar p : positions_) {
        bool input = p == QLatin1Char('r') || p == QLatin1Char('o');
        if (input) {
            QChar c = k < chars.size() ? chars[k] : QLatin1Char(' ');
            ++k;
            laid += c.isDigit() ? c : blank_;
        } else {
            if (saveLiterals_)
                ++k;
            laid += p;
        }
    }
    setText(laid);
    PublishText(Text());
}

void TcxMaskEdit::SetReadOnly(bool v)
{
    TControl::SetReadOnly(v);
    setReadOnly(v);
}

void TcxMaskEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (e->reason() != Qt::MouseFocusReason && e->reason() != Qt::PopupFocusReason)
        selectAll();
}
