#include "platform/TcxMaskEdit.h"

#include "platform/TForm.h"

#include <QFocusEvent>
#include <QScopedValueRollback>

namespace {

// A mask position that takes a digit ('r' required, 'o' optional); any other is a literal.
bool IsInput(QChar p)
{
    return p == QLatin1Char('r') || p == QLatin1Char('o');
}

} // namespace

TcxMaskEdit::TcxMaskEdit(TComponent *owner, QWidget *parent)
    : QLineEdit(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!setting_)
            typed_ = true;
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

    // In Qt's notation every digit position is 0, a digit permitted: Qt takes no text with an
    // empty position where it requires a digit, and a text set with the empty positions first
    // must keep them where they are ("__:_5"). Literals escaped.
    QString qt;
    positions_.clear();
    for (int i = 0; i < m.size(); ++i) {
        QChar c = m[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('9')) {
            qt += QLatin1Char('0');
            positions_ += c == QLatin1Char('0') ? QLatin1Char('r') : QLatin1Char('o');
        } else {
            if (c == QLatin1Char('\\') && i + 1 < m.size())
                c = m[++i];
            qt += QLatin1Char('\\');
            qt += c;
            positions_ += c;
        }
    }
    {
        const QScopedValueRollback<bool> setting(setting_, true);
        setInputMask(m.isEmpty() ? QString() : qt + QLatin1Char(';') + blank_);
    }
    SetText(keep);
}

QString TcxMaskEdit::Text() const
{
    if (positions_.isEmpty())
        return text();
    // The characters of the input positions, an empty one as a blank.
    const QString shown = displayText();
    QString cells;
    for (int i = 0; i < positions_.size(); ++i) {
        if (!IsInput(positions_[i]))
            continue;
        const QChar c = i < shown.size() ? shown[i] : blank_;
        cells += c == blank_ ? QLatin1Char(' ') : c;
    }
    // Under a leading "!" the operator's digits, in the order they stand, take the last input
    // positions: the positions left empty come first, wherever the caret left them.
    if (leadingBlanks_ && typed_) {
        QString given = cells;
        given.remove(QLatin1Char(' '));
        cells = QString(cells.size() - given.size(), QLatin1Char(' ')) + given;
    }
    QString out;
    int k = 0;
    for (QChar p : positions_) {
        if (IsInput(p))
            out += cells[k++];
        else if (saveLiterals_)
            out += p;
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
        inputs += IsInput(p) ? 1 : 0;
    int full = saveLiterals_ ? int(positions_.size()) : inputs;
    if (leadingBlanks_ && chars.size() < full)
        chars = QString(full - chars.size(), QLatin1Char(' ')) + chars;
    QString laid;
    int k = 0;
    for (QChar p : positions_) {
        if (IsInput(p)) {
            QChar c = k < chars.size() ? chars[k] : QLatin1Char(' ');
            ++k;
            laid += c.isDigit() ? c : blank_;
        } else {
            if (saveLiterals_)
                ++k;
            laid += p;
        }
    }
    // The text is the program's from here on: its readers get it as laid.
    typed_ = false;
    {
        const QScopedValueRollback<bool> setting(setting_, true);
        setText(laid);
    }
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

void TcxMaskEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // The field left shows what its readers get (a menu opened over it leaves it as typed).
    if (leadingBlanks_ && typed_ && e->reason() != Qt::PopupFocusReason)
        SetText(Text());
}
