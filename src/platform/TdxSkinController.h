#pragma once
// The application's skin: a named look, one Fusion palette per skin (dark palettes for the
// dark skins). Setting a name that names no skin keeps the current look.
#include "platform/TComponent.h"

#include <QObject>
#include <QStringList>

class TdxSkinController : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TdxSkinController(TComponent *owner)
        : QObject(owner ? owner->AsObject() : nullptr), TComponent(owner, this)
    {
    }

    const QString &SkinName() const { return skinName_; }
    // Applies the skin of that name to the whole application (unknown names: no change).
    void SetSkinName(const QString &name);

    // The skins, in the order the skin list shows them.
    static const QStringList &SkinNames();
    // True when the name is one of the skins (exact spelling).
    static bool IsSkin(const QString &name);
    // The skin currently applied to the application (empty before the first).
    static QString AppliedSkin();

private:
    QString skinName_;
};
