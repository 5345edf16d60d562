#pragma once
// Standard one-line edit, which takes no line break from the operator (SingleLineEdit). Text is
// its content.
#include "platform/SingleLineEdit.h"
#include "platform/TControl.h"

class TEdit : public SingleLineEdit, public TControl {
    Q_OBJECT
public:
    explicit TEdit(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override { return text(); }
    void SetText(const QString &t) override { setText(t); }
};
