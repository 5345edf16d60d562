#pragma once
// Standard radio button. The radio buttons that share a parent exclude each other: checking
// one clears the others. OnClick fires when it becomes checked.
#include "platform/TControl.h"

#include <QRadioButton>

class TRadioButton : public QRadioButton, public TControl {
    Q_OBJECT
public:
    explicit TRadioButton(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override { return text(); }
    void SetText(const QString &t) override;
    bool Checked() const { return isChecked(); }
    void SetChecked(bool v) { setChecked(v); }
};
