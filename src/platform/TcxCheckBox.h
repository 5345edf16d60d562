#pragma once
// Check box. Caption is its text; OnClick fires on every change of Checked, by the operator
// or by the program. While ReadOnly the operator cannot change the tick.
#include "platform/TControl.h"

#include <QCheckBox>

class TcxCheckBox : public QCheckBox, public TControl {
    Q_OBJECT
public:
    explicit TcxCheckBox(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override { return text(); }
    void SetText(const QString &t) override;
    bool Checked() const { return isChecked(); }
    void SetChecked(bool v) { setChecked(v); }

protected:
    bool BlocksInput() const override { return ReadOnly(); }
};
