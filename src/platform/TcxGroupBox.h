#pragma once
// Group box: a framed area with a caption that holds other controls.
#include "platform/TControl.h"

#include <QGroupBox>

class TcxGroupBox : public QGroupBox, public TControl {
    Q_OBJECT
public:
    explicit TcxGroupBox(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override { return title(); }
    void SetText(const QString &t) override { setTitle(t); }
};
