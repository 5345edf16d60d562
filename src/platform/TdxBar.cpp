#include "platform/TdxBar.h"

#include "platform/TForm.h"

TdxBar::TdxBar(TComponent *owner)
    : QMenuBar(dynamic_cast<QWidget *>(owner ? owner->AsObject() : nullptr)), TComponent(owner, this)
{
    if (auto *form = dynamic_cast<TForm *>(owner))
        form->SetMenuBar(this);
}

void TdxBar::AddItem(TdxBarItem *item)
{
    addAction(item->MenuAction());
}
