/*
 * Routes the menu command's Qt signals. A toggle is published as the checked state. A trigger runs
 * the linked action when one is set and otherwise passes OnClick to platform::Fire.
 */
#include "platform/TdxBarButton.h"

#include "platform/TAction.h"

TdxBarButton::TdxBarButton(TComponent *owner)
    : QAction(owner ? owner->AsObject() : nullptr), TComponent(owner, this)
{
    connect(this, &QAction::toggled, this, [this](bool on) { PublishChecked(on); });
    connect(this, &QAction::triggered, this, [this] {
        if (action_)
            platform::Guarded([this] { action_->Execute(); });
        else
            platform::Fire(OnClick, this);
    });
}

void TdxBarButton::SetAction(TAction *a)
{
    action_ = a;
    if (a) {
        setText(a->Caption());
        // Only the hint text before the first '|' becomes the tooltip, so a hint of "Save|Saves
        // the file" shows "Save". A null action keeps the old caption but sends later clicks to
        // OnClick.
        setToolTip(a->Hint().section(QLatin1Char('|'), 0, 0));
    }
}
