#pragma once
// Standard push button. Caption is its text; OnClick fires when it is clicked. A button with a
// ModalResult also closes its modal form with that result.
#include "platform/TControl.h"

#include <QPushButton>

class TButton : public QPushButton, public TControl {
    Q_OBJECT
public:
    explicit TButton(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override { return text(); }
    void SetText(const QString &t) override;

    int ModalResult = 0;
};
