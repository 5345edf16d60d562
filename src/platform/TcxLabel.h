/*
 * Declares the label control, whose Text and SetText map directly onto the Qt label's text.
 */
#pragma once
// Text label. Caption is its text.
#include "platform/TControl.h"

#include <QLabel>

class TcxLabel : public QLabel, public TControl {
    Q_OBJECT
public:
    explicit TcxLabel(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override { return text(); }
    void SetText(const QString &t) override;
};
