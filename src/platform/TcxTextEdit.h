#pragma once
// One-line text edit. OnChange fires on every change of the text; OnClick on a click in it.
#include "platform/TControl.h"

#include <QLineEdit>

class TcxTextEdit : public QLineEdit, public TControl {
    Q_OBJECT
public:
    explicit TcxTextEdit(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override { return text(); }
    void SetText(const QString &t) override { setText(t); }
    void SetReadOnly(bool v) override;
    // Longest text the operator can enter (0: no limit).
    void SetMaxLength(int n) { setMaxLength(n > 0 ? n : 32767); }

    TNotifyEvent OnChange;

protected:
    bool ClickOnMouseUp() const override { return true; }
};
