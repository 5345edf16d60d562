#pragma once
// List box of text items, one selected at a time (ItemIndex, -1 for none). OnClick fires when
// the operator clicks an item or moves the selection with the keyboard; setting ItemIndex
// from the program fires nothing.
#include "platform/TControl.h"

#include <QListWidget>

class TcxListBox : public QListWidget, public TControl {
    Q_OBJECT
public:
    explicit TcxListBox(TComponent *owner, QWidget *parent = nullptr);

    int Count() const { return count(); }
    QString Items(int index) const;
    void AddItem(const QString &text) { addItem(text); }
    void Clear();
    int ItemIndex() const;
    void SetItemIndex(int index);
    void SetItemHeight(int height);

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
