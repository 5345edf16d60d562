/*
 * A separator entry is an action marked as a separator, parented to the owner's object, which
 * stands for itself on a sub-menu.
 */
#pragma once
// A separator line on a sub-menu.
#include "platform/TComponent.h"
#include "platform/TdxBarItem.h"

#include <QAction>

class TdxBarSeparator : public QAction, public TComponent, public TdxBarItem {
    Q_OBJECT
public:
    explicit TdxBarSeparator(TComponent *owner)
        : QAction(owner ? owner->AsObject() : nullptr), TComponent(owner, this)
    {
        // Qt draws a separator action as a line and does not let the user trigger it.
        setSeparator(true);
    }
    QAction *MenuAction() override { return this; }
};
