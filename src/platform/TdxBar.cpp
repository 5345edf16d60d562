#include "platform/TdxBar.h"

#include "platform/TForm.h"

#include <QApplication>
#include <QKeyEvent>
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
        if (QWidget *had = QApplication::focusWidget(); had != this)
            keysFrom_ = had;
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

void TdxBar::keyPressEvent(QKeyEvent *e)
{
    QMenuBar::keyPressEvent(e);
    // A menu that F10 opened and Esc closed leaves the bar holding the keys, and the bar gives
    // them back on the next Esc to the control it found with them when that menu closed. When the
    // menu closes while no control has the keys (the window system is still handing them back
    // after the menu), the bar found none and would keep them: Tab would then start from the bar.
    // The control that had them at F10 takes them back then.
    if (e->key() == Qt::Key_Escape && hasFocus() && !activeAction() && keysFrom_ && keysFrom_->isVisible() &&
        keysFrom_->window() == window())
        keysFrom_->setFocus(Qt::MenuBarFocusReason);
}
