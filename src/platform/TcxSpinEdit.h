#pragma once
// Numeric spin edit with a minimum and a maximum (held as floating values; both 0 means no
// limit). The typed text becomes the value when the edit loses the focus, on Enter, or when
// ValidateEdit() is called; invalid text then falls back to the last value, silently. A window
// opened from the edit's own notification (the error box of a handler that cannot take the
// text) takes the keyboard without the edit being left: the typed text and the caret stay as
// they are, and typing goes on there once the window is closed.
// OnChange fires on every change of the text, OnValueChanged on every change of the value.
// The published text (what other threads read) is always the text the edit shows, however it
// came about, and OnChange fires once for each shown text that differs from the last one.
#include "platform/TControl.h"

#include <QSpinBox>

class TcxSpinEdit : public QSpinBox, public TControl {
    Q_OBJECT
public:
    explicit TcxSpinEdit(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override;
    void SetText(const QString &t) override;
    double Value() const { return value(); }
    void SetValue(double v);
    double MinValue() const { return min_; }
    double MaxValue() const { return max_; }
    void SetMinValue(double v);
    void SetMaxValue(double v);
    void SetReadOnly(bool v) override;
    // Makes the typed text the value now (a changed value fires OnValueChanged).
    void ValidateEdit();

    TNotifyEvent OnChange;
    TNotifyEvent OnValueChanged;

protected:
    bool event(QEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    QString textFromValue(int v) const override;
    // A spin edit far larger than its window has its panel drawn cut (see PanelPaint.h).
    void paintEvent(QPaintEvent *e) override;

private:
    void ApplyRange();
    // Publishes the shown text and fires OnChange when it differs from the last one announced.
    void SyncText();
    // Fires a notification; the edit's window losing the keyboard meanwhile keeps the typed text.
    void Notify(const TNotifyEvent &e);
    int notifying_ = 0;     // notifications running
    bool holdText_ = false; // a setter is still changing the text
    double min_ = 0, max_ = 0;
    QString shownText_;
};
