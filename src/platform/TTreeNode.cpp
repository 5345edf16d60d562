#include "platform/TTreeNode.h"

TTreeNode::TTreeNode(const QString &text) : QTreeWidgetItem(QStringList{text})
{
    // The whole text on hover, also where the tree is narrower than the text.
    setToolTip(0, text);
}
