/*
 * Shows TTreeNode items in a single-column QTreeWidget and numbers them depth-first, each parent
 * before its children and the top-level nodes in order, for Items and Count. Add and AddChild
 * create nodes that the tree owns. Selected reports the current item only while it is actually
 * selected. The setters map the read-only, row-select and hot-track flags onto Qt view settings.
 * The mouse overrides let a right click leave the selection alone and fire OnDblClick after a
 * double click.
 */
#include "platform/TTreeView.h"

#include "platform/TForm.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace {

// Counts the nodes of a subtree in index order until the one at `index` is reached.
TTreeNode *Walk(QTreeWidgetItem *node, int &index)
{
    // The post-decrement counts index down at each node visited, so the node met at 0 is the one
    // asked for. After a miss, index has dropped by the subtree's size: index 3 over a root with 2
    // children leaves 0, which selects the next top-level node.
    if (index-- == 0)
        return static_cast<TTreeNode *>(node);
    for (int i = 0; i < node->childCount(); ++i)
        if (TTreeNode *found = Walk(node->child(i), index))
            return found;
    return nullptr;
}

int CountOf(const QTreeWidgetItem *node)
{
    // Counts the node itself plus all of its descendants.
    int n = 1;
    for (int i = 0; i < node->childCount(); ++i)
        n += CountOf(node->child(i));
    return n;
}

} // namespace

TTreeView::TTreeView(TComponent *owner, QWidget *parent)
    : QTreeWidget(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    setHeaderHidden(true);
    setColumnCount(1);
    // The column is as wide as the widest node: a text wider than the tree is scrolled to, not
    // cut off.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::SingleSelection);
    HookInputOf(viewport());
}

TTreeNode *TTreeView::Add(const QString &text)
{
    auto *node = new TTreeNode(text);
    addTopLevelItem(node);
    return node;
}

TTreeNode *TTreeView::AddChild(TTreeNode *parent, const QString &text)
{
    if (!parent)
        return Add(text);
    auto *node = new TTreeNode(text);
    parent->addChild(node);
    return node;
}

int TTreeView::Count() const
{
    int n = 0;
    for (int i = 0; i < topLevelItemCount(); ++i)
        n += CountOf(topLevelItem(i));
    return n;
}

TTreeNode *TTreeView::Items(int index) const
{
    // An index past the last node exhausts every subtree, and nullptr comes back.
    if (index < 0)
        return nullptr;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (TTreeNode *found = Walk(topLevelItem(i), index))
            return found;
    return nullptr;
}

TTreeNode *TTreeView::Selected() const
{
    // A current item that has been deselected reads as nullptr.
    return static_cast<TTreeNode *>(currentItem() && currentItem()->isSelected() ? currentItem() : nullptr);
}

void TTreeView::SetSelected(TTreeNode *node)
{
    if (node) {
        setCurrentItem(node);
    } else {
        clearSelection();
        // clearSelection alone would leave a current item behind, and that item would count as
        // selected again once reselected.
        setCurrentItem(nullptr);
    }
}

void TTreeView::SetReadOnly(bool v)
{
    TControl::SetReadOnly(v);
    // An editable tree opens a node for editing on a double click or on the platform's edit key.
    setEditTriggers(v ? QAbstractItemView::NoEditTriggers
                      : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

void TTreeView::SetRowSelect(bool v)
{
    // Row selection also draws the focus across all columns.
    setSelectionBehavior(v ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setAllColumnsShowFocus(v);
}

void TTreeView::SetHotTrack(bool v)
{
    setMouseTracking(v);
    // WA_Hover on the viewport lets the style draw the node under the mouse differently.
    viewport()->setAttribute(Qt::WA_Hover, v);
}

void TTreeView::mousePressEvent(QMouseEvent *e)
{
    // Without right-click selection a right click leaves the selection alone.
    if (e->button() == Qt::RightButton && !rightClickSelect_)
        return;
    QTreeWidget::mousePressEvent(e);
}

void TTreeView::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTreeWidget::mouseDoubleClickEvent(e);
    // OnDblClick fires for every double click, after the base handling, whether or not a node is
    // under the mouse.
    platform::Fire(OnDblClick, this);
}
