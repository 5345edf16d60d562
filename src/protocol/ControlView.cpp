/*
 * Classifies components into bound kinds by exact class name, and answers, from the kind alone,
 * whether it binds, binds to registers or carries a caption key. The loader and the map builder
 * therefore agree on a component once KindOfClass has named it.
 */
#include "protocol/ControlView.h"

namespace protocol {

BoundKind KindOfClass(const QString &className)
{
    static const struct {
        const char *name;
        BoundKind kind;
    } kinds[] = {
        {"TcxButton", BoundKind::TcxButton},         {"TcxLabel", BoundKind::TcxLabel},
        {"TGPButton", BoundKind::TGPButton},         {"TGPCheckBox", BoundKind::TGPCheckBox},
        {"TcxCheckBox", BoundKind::TcxCheckBox},     {"TcxTextEdit", BoundKind::TcxTextEdit},
        {"TgpSpinEdit", BoundKind::TgpSpinEdit},     {"TgpTimeEdit", BoundKind::TgpTimeEdit},
        {"TGPStringGrid", BoundKind::TGPStringGrid},
    };
    // A linear search of the nine names. An unknown name gives Other, which IsBindable rejects and
    // the other predicates follow.
    for (const auto &k : kinds) {
        if (className == QLatin1String(k.name))
            return k.kind;
    }
    return BoundKind::Other;
}

bool IsBindable(BoundKind kind)
{
    return kind != BoundKind::Other;
}

bool IsRegisterBound(BoundKind kind)
{
    return kind == BoundKind::TgpSpinEdit || kind == BoundKind::TgpTimeEdit ||
           kind == BoundKind::TGPStringGrid || kind == BoundKind::TGPCheckBox || kind == BoundKind::TGPButton;
}

bool HasCaptionKey(BoundKind kind)
{
    // TcxLabel and TGPButton carry a caption; TGPStringGrid and Other do not.
    return IsBindable(kind) && kind != BoundKind::TGPStringGrid && kind != BoundKind::TgpSpinEdit &&
           kind != BoundKind::TcxTextEdit;
}

} // namespace protocol
