#pragma once
// One-line text edit, which takes no line break from the operator (SingleLineEdit). OnChange
// fires on every change of the text; OnClick on a click in it.
#include "platform/SingleLineEdit.h"
#include "platform/TControl.h"

class TcxTextEdit : public SingleLineEdit, public TControl {
    Q_OBJECT
public:
    explicit TcxTextEdit(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override { return text(); }
    // Text set by the program; a text that differs from the edit value also fires
    // OnEditValueChanged.
    void SetText(const QString &t) override;
    void SetReadOnly(bool v) override;
    // Longest text the operator can enter (0: no limit).
    void SetMaxLength(int n) { setMaxLength(n > 0 ? n : 32767); }

    TNotifyEvent OnChange;
    // Fires when the edit value changes: a typed text committed (the edit loses the focus or
    // Enter is pressed) or a text set by the program, each only when it differs from the last.
    TNotifyEvent OnEditValueChanged;

protected:
    void focusOutEvent(QFocusEvent *e) override;
    bool ClickOnMouseUp() const override { return true; }

private:
    void CommitEditValue();
    QString editValue_;
};
