#pragma once
// A bar docked at the top of its form: the form's main menu. The keyboard reaches it: Alt
// pressed and let go alone highlights the first menu, F10 opens it; Left and Right move between
// the menus, Down or Enter opens one, Esc leaves the bar.
#include "platform/TComponent.h"
#include "platform/TdxBarItem.h"

#include <QMenuBar>
#include <QPointer>

class TdxBar : public QMenuBar, public TComponent {
    Q_OBJECT
public:
    // Placed on the owner form as its menu.
    explicit TdxBar(TComponent *owner);
    void AddItem(TdxBarItem *item);

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
    // Esc that leaves the bar gives the keys back to the control that had them when F10 was
    // pressed, should the bar still hold them.
    void keyPressEvent(QKeyEvent *e) override;

private:
    QPointer<QWidget> keysFrom_; // the control that had the keys when F10 opened a menu
};
