/*
 * The sub-menu's parent widget is the owner's object only when that object is a widget. Items
 * enter it as their menu actions, appended or placed before another item's action.
 */
#include "platform/TdxBarSubItem.h"

TdxBarSubItem::TdxBarSubItem(TComponent *owner)
    : QMenu(dynamic_cast<QWidget *>(owner ? owner->AsObject() : nullptr)), TComponent(owner, this)
{
}

void TdxBarSubItem::AddItem(TdxBarItem *item)
{
    addAction(item->MenuAction());
}

void TdxBarSubItem::InsertItem(TdxBarItem *item, TdxBarItem *before)
{
    insertAction(before ? before->MenuAction() : nullptr, item->MenuAction());
}
