#pragma once
// A bar docked at the top of its form: the form's main menu.
#include "platform/TComponent.h"
#include "platform/TdxBarItem.h"

#include <QMenuBar>

class TdxBar : public QMenuBar, public TComponent {
    Q_OBJECT
public:
    // Placed on the owner form as its menu.
    explicit TdxBar(TComponent *owner);
    void AddItem(TdxBarItem *item);
};
