#pragma once
// Multi-line text without word wrap; Lines are its lines. Tab moves the focus to the next control.
#include "platform/TControl.h"

#include <QPlainTextEdit>

class TMemo : public QPlainTextEdit, public TControl {
    Q_OBJECT
public:
    explicit TMemo(TComponent *owner, QWidget *parent = nullptr);

    QStringList Lines() const;
    void AddLine(const QString &line);
    void Clear() { clear(); }
    QString Text() const override { return toPlainText(); }
    void SetText(const QString &t) override { setPlainText(t); }

private:
    bool appending_ = false; // AddLine publishes the added line itself
};
