/*
 * Single-selection list whose item index is read from the selection; operator clicks and keyboard
 * moves report a click, while program changes do not.
 */
#include "platform/TcxListBox.h"

#include "platform/TForm.h"

#include <QKeyEvent>

TcxListBox::TcxListBox(TComponent *owner, QWidget *parent)
    : QListWidget(parent ? parent : TForm::ClientOf(owner)), TControl(owner, this)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, [this] { Clicked(); });
}

QString TcxListBox::Items(int index) const
{
    const QListWidgetItem *it = item(index);
    return it ? it->text() : QString();
}

void TcxListBox::Clear()
{
    clear();
}

int TcxListBox::ItemIndex() const
{
    const QList<QListWidgetItem *> sel = selectedItems();
    // With single selection the first selected item is the only one; no selection gives -1.
    return sel.isEmpty() ? -1 : row(sel.first());
}

void TcxListBox::SetItemIndex(int index)
{
    // An out-of-range index, such as -1 or Count(), clears both the selection and the current row.
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
    } else {
        setCurrentRow(index);
    }
}

void TcxListBox::SetItemHeight(int height)
{
    setUniformItemSizes(true);
    setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(height));
}

void TcxListBox::keyPressEvent(QKeyEvent *e)
{
    // Compared around the base handler, so a key that leaves the selection in place, such as Home
    // on row 0, reports nothing.
    const int before = ItemIndex();
    QListWidget::keyPressEvent(e);
    if (ItemIndex() != before)
        Clicked();
}
