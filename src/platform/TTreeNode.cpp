#include "platform/TTreeNode.h"

TTreeNode::TTreeNode(const QString &text) : QTreeWidgetItem(QStringList{text}) {}
