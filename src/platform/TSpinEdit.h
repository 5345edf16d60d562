#pragma once
// The plain integer spin edit. Value reads the text as a decimal integer; a text that is not
// one reads as MinValue. A number out of range can be typed as it is (the edit takes any
// digits, with a sign in front); it is pulled into the range when the edit loses the focus, on
// Enter or a spin step, and when the value is set. Value reads such a number pulled into the
// range too, so that a number still being typed is never taken outside it.
#include "platform/TControl.h"

#include <QSpinBox>

class TSpinEdit : public QSpinBox, public TControl {
    Q_OBJECT
public:
    explicit TSpinEdit(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override;
    void SetText(const QString &t) override;
    int Value() const;
    void SetValue(int v) { setValue(v); }
    void SetRange(int min, int max) { setRange(min, max); }
    int MinValue() const { return minimum(); }
    int MaxValue() const { return maximum(); }

protected:
    // A number outside the range is an unfinished entry, not a refused key: the spin box by
    // itself would refuse a third digit under a maximum of 99.
    QValidator::State validate(QString &input, int &pos) const override;
    // What the spin box makes of an unfinished entry when it takes it (Enter, a spin step):
    // the value it reads as.
    void fixup(QString &input) const override;
    // Leaving the edit pulls the value that the text reads as into the range; the spin box by
    // itself would go back to its last value instead (an emptied text, say).
    void focusOutEvent(QFocusEvent *e) override;

private:
    // The text read as a decimal integer pulled into the range; MinValue for no number.
    int ValueOf(const QString &text) const;
};
