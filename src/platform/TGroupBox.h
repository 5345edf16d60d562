#pragma once
// Standard group box: a framed area with a caption that holds other controls (created with the
// group box as their parent; their positions are relative to it).
#include "platform/TControl.h"

#include <QGroupBox>

class TGroupBox : public QGroupBox, public TControl {
    Q_OBJECT
public:
    explicit TGroupBox(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override { return title(); }
    void SetText(const QString &t) override;
};
