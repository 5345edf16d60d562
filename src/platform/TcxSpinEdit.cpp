#include "platform/TcxSpinEdit.h"

#include "platform/PanelPaint.h"
#include "platform/TForm.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyleOptionSpinBox>
#include <QStylePainter>
#include <climits>

TcxSpinEdit::TcxSpinEdit(TComponent *owner, QWidget *parent)
    : QSpinBox(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    setKeyboardTracking(false);
    ApplyRange();
    HookInputOf(lineEdit());
    // The spin box leaves its line edit empty until it first updates it; the edit shows its
    // value from the start.
    lineEdit()->setText(textFromValue(value()));
    shownText_ = Text();
    PublishText(shownText_);
    // Typed text reaches the line edit's signal, text set with a value the spin box's; the
    // spin box also rewrites its text with both blocked (leaving the edit, Enter, showing it,
    // a new range), which event() and the setters below catch.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { SyncText(); });
    connect(this, &QSpinBox::textChanged, this, [this] { SyncText(); });
    connect(this, &QSpinBox::valueChanged, this, [this](int v) {
        if (v >= int(min_) && v <= int(qMax(min_, max_)))
            ApplyRange();
        PublishValue(v);
        Notify(OnValueChanged);
    });
}

void TcxSpinEdit::SyncText()
{
    if (holdText_)
        return;
    const QString t = Text();
    if (t == shownText_)
        return;
    shownText_ = t;
    PublishText(t);
    Notify(OnChange);
}

void TcxSpinEdit::Notify(const TNotifyEvent &e)
{
    const QScopedValueRollback running(notifying_, notifying_ + 1);
    platform::Fire(e, this);
}

bool TcxSpinEdit::event(QEvent *e)
{
    const bool handled = QSpinBox::event(e);
    SyncText();
    return handled;
}

// The spin box takes the typed text when it loses the keyboard, putting its last value back
// where the text is not one ("-", nothing yet), with the caret where it was. A window opened from a
// notification of the edit, such as the box that says the text is not a number, is no leaving of the edit:
// the technician goes on typing into the text once it is closed, so nothing is taken then. The text is taken
// when the edit is left afterwards.
void TcxSpinEdit::focusOutEvent(QFocusEvent *e)
{
    if (notifying_ == 0 || e->reason() != Qt::ActiveWindowFocusReason) {
        QSpinBox::focusOutEvent(e);
        return;
    }
    // The line edit stops showing its caret; its text and the caret's place stay.
    QCoreApplication::sendEvent(lineEdit(), e);
    QWidget::focusOutEvent(e);
}

void TcxSpinEdit::paintEvent(QPaintEvent *e)
{
    const QRect panel = platform::PaintedPanel(this);
    if (panel == rect()) {
        QSpinBox::paintEvent(e);
        return;
    }
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    option.rect = panel;
    QStylePainter p(this);
    p.drawComplexControl(QStyle::CC_SpinBox, option);
}

QString TcxSpinEdit::textFromValue(int v) const
{
    // Plain decimal digits, whatever the locale (the spin box's own text would group the
    // digits of its lowest value, -2,147,483,648).
    return QString::number(v);
}

QString TcxSpinEdit::Text() const
{
    return lineEdit()->text();
}

void TcxSpinEdit::SetText(const QString &t)
{
    // Only the text the edit ends up with is announced.
    {
        const QScopedValueRollback hold(holdText_, true);
        lineEdit()->setText(t);
        interpretText();
        // Text that is not a value in range leaves the last value standing.
        if (lineEdit()->text() != textFromValue(value()))
            lineEdit()->setText(textFromValue(value()));
    }
    SyncText();
}

void TcxSpinEdit::SetValue(double v)
{
    setValue(int(v));
    SyncText();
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
    if (min_ == 0 && max_ == 0) {
        setRange(INT_MIN, INT_MAX);
        return;
    }
    // The limits hold what is entered from now on; they do not change the value the edit
    // already holds (a maximum typed digit by digit in the layout editor must not cut a
    // score down). Once a value within the limits is entered, they apply in full.
    const int lo = int(min_), hi = int(qMax(min_, max_));
    const int v = value();
    setRange(qMin(lo, v), qMax(hi, v));
    SyncText();
}

void TcxSpinEdit::SetReadOnly(bool v)
{
    TControl::SetReadOnly(v);
    setReadOnly(v);
}

void TcxSpinEdit::ValidateEdit()
{
    {
        const QScopedValueRollback hold(holdText_, true);
        interpretText();
    }
    SyncText();
}
