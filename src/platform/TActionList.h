#pragma once
// The list that groups a form's actions (the actions themselves belong to the form).
#include "platform/TComponent.h"

#include <QObject>

class TActionList : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TActionList(TComponent *owner)
        : QObject(owner ? owner->AsObject() : nullptr), TComponent(owner, this)
    {
    }
};
