#pragma once
// A sub-menu: a caption and a list of item links, in order.
#include "platform/TComponent.h"
#include "platform/TdxBarItem.h"

#include <QMenu>

class TdxBarSubItem : public QMenu, public TComponent, public TdxBarItem {
    Q_OBJECT
public:
    explicit TdxBarSubItem(TComponent *owner);

    void SetCaption(const QString &c) { setTitle(c); }
    QString Caption() const { return title(); }
    void AddItem(TdxBarItem *item);
    // Inserts the item before another one already on the sub-menu (at the end without it).
    void InsertItem(TdxBarItem *item, TdxBarItem *before);
    QAction *MenuAction() override { return menuAction(); }
};
