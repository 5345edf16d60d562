#pragma once
// A bar docked at the top of its form: the form's main menu. The keyboard reaches it: Alt
// pressed and let go alone highlights the first menu, F10 opens it; Left and Right move between
// the menus, Down or Enter opens one, Esc leaves the bar.
#include "platform/TComponent.h"
#include "platform/TdxBarItem.h"

#include <QMenuBar>

class TdxBar : public QMenuBar, public TComponent {
    Q_OBJECT
public:
    // Placed on the owner form as its menu.
    explicit TdxBar(TComponent *owner);
    void AddItem(TdxBarItem *item);

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};
