#pragma once
// Standard check box. Caption is its text; OnClick fires on every change of Checked.
#include "platform/TControl.h"

#include <QCheckBox>

class TCheckBox : public QCheckBox, public TControl {
    Q_OBJECT
public:
    explicit TCheckBox(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override { return text(); }
    void SetText(const QString &t) override;
    bool Checked() const { return isChecked(); }
    void SetChecked(bool v) { setChecked(v); }
};
