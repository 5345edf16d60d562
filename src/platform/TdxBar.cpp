#include "platform/TdxBar.h"

#include "platform/TForm.h"

#include <QShortcut>
#include <QStyleOptionMenuItem>

TdxBar::TdxBar(TComponent *owner)
    : QMenuBar(dynamic_cast<QWidget *>(owner ? owner->AsObject() : nullptr)), TComponent(owner, this)
{
    if (auto *form = dynamic_cast<TForm *>(owner))
        form->SetMenuBar(this);
    // F10 opens the first menu while the bar's window is the active one; Left and Right then
    // move between the menus, Esc closes them.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        for (QAction *menu : actions()) {
            if (menu->isVisible() && menu->isEnabled()) {
                setActiveAction(menu);
                return;
            }
        }
    });
}

void TdxBar::AddItem(TdxBarItem *item)
{
    addAction(item->MenuAction());
}

void TdxBar::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenuBar::initStyleOption(option, action);
    // The style marks a menu only while it is open. Alt pressed and let go alone puts the keys
    // into the bar, which then holds the focus: the menu they are on is marked as well, so the
    // operator sees where they are.
    if ((option->state & QStyle::State_Selected) && hasFocus())
        option->state |= QStyle::State_Sunken;
}
