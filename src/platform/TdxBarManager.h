#pragma once
// The owner of a form's bars; its look-and-feel skin name is kept with it.
#include "platform/TComponent.h"

#include <QObject>

class TdxBarManager : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TdxBarManager(TComponent *owner)
        : QObject(owner ? owner->AsObject() : nullptr), TComponent(owner, this)
    {
    }
    const QString &SkinName() const { return skinName_; }
    void SetSkinName(const QString &s) { skinName_ = s; }

private:
    QString skinName_;
};
