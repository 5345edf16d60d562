#pragma once
// Standard text label. Caption is its text; it sizes itself to the text (AutoSize).
#include "platform/TControl.h"

#include <QLabel>

class TLabel : public QLabel, public TControl {
    Q_OBJECT
public:
    explicit TLabel(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override { return text(); }
    void SetText(const QString &t) override;
};
