#pragma once
// The plain integer spin edit. Value reads the text as a decimal integer; a text that is not
// one reads as MinValue. A value out of range is pulled into it (when set, or when the edit
// loses the focus).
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
    // Leaving the edit pulls the value that the text reads as into the range; the spin box by
    // itself would go back to its last value instead.
    void focusOutEvent(QFocusEvent *e) override;
};
