#pragma once
// Tree of text nodes. Items(i) walks the nodes in index order: each node followed by its
// children, top level in order. Selected is the selected node, or none. OnDblClick fires on a
// double-click of the left button anywhere in the control, after the node under the mouse has
// been selected.
// Texts wider than the tree are not cut: a horizontal scroll bar reaches them, and each node
// shows its whole text as its tool tip.
#include "platform/TControl.h"
#include "platform/TTreeNode.h"

#include <QTreeWidget>

class TTreeView : public QTreeWidget, public TControl {
    Q_OBJECT
public:
    explicit TTreeView(TComponent *owner, QWidget *parent = nullptr);

    // A node at the end of the top level.
    TTreeNode *Add(const QString &text);
    // A node at the end of parent's children.
    TTreeNode *AddChild(TTreeNode *parent, const QString &text);

    int Count() const;
    TTreeNode *Items(int index) const;
    TTreeNode *Selected() const;
    void SetSelected(TTreeNode *node);

    // The settings of the control.
    void SetReadOnly(bool v) override;
    void SetRowSelect(bool v);
    void SetHotTrack(bool v);
    void SetRightClickSelect(bool v) { rightClickSelect_ = v; }
    void SetIndent(int pixels) { setIndentation(pixels); }
    void SetMinSize(int width, int height) { setMinimumSize(width, height); }

    TNotifyEvent OnDblClick;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    bool rightClickSelect_ = false;
};
