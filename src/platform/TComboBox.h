#pragma once
// Standard combo box with an editable text (csDropDown): Text is the edit's text, Items the
// drop-down list. OnDropDown fires just before the list drops down, so the handler can fill it.
// Adding items leaves the text as it is: the list and the text change independently until
// the operator picks an item. The text takes no line break from the operator (SingleLineEdit).
#include "platform/TControl.h"

#include <QComboBox>
#include <QStringList>

class TComboBox : public QComboBox, public TControl {
    Q_OBJECT
public:
    explicit TComboBox(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override { return currentText(); }
    void SetText(const QString &t) override { setEditText(t); }
    QStringList Items() const;
    void AddItem(const QString &item);
    // Empties the list and the text.
    void Clear();

    void showPopup() override;

    TNotifyEvent OnDropDown;
};
