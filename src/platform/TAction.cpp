/*
 * Builds an action under its owner's object; Execute fires OnExecute.
 */
#include "platform/TAction.h"

TAction::TAction(TComponent *owner) : QObject(owner ? owner->AsObject() : nullptr), TComponent(owner, this) {}

void TAction::Execute()
{
    platform::Fire(OnExecute, this);
}
