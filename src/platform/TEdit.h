#pragma once
// Standard one-line edit. Text is its content.
#include "platform/TControl.h"

#include <QLineEdit>

class TEdit : public QLineEdit, public TControl {
    Q_OBJECT
public:
    explicit TEdit(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override { return text(); }
    void SetText(const QString &t) override { setText(t); }
};
