#pragma once
// A node of a tree view: its text (also its tool tip), and the image numbers it is shown with (the console
// keeps a code of its own in SelectedIndex).
#include <QTreeWidgetItem>

class TTreeNode : public QTreeWidgetItem {
public:
    explicit TTreeNode(const QString &text);

    QString Text() const { return text(0); }
    TTreeNode *Parent() const { return static_cast<TTreeNode *>(parent()); }

    int ImageIndex = 0;
    int SelectedIndex = 0;
};
