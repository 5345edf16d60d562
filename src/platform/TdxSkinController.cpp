/*
 * Maps each skin name to three base colours and a dark flag, and applies the skin application-wide
 * under the Fusion style. SetSkinName records any name, but only a name found in the table changes
 * the style, the palette and the module-wide name that AppliedSkin returns. SkinNames is built
 * from the same table, so the list's order and spelling match what SetSkinName and IsSkin accept.
 */
#include "platform/TdxSkinController.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

// One skin: window, base and accent colours as 0xRRGGBB values. The dark flag picks light text and
// a darker grey for disabled text.
struct Skin {
    const char *name;
    QRgb window; // window and button face
    QRgb base;   // edit background
    QRgb accent; // selection
    bool dark;
};

// clang-format off
const Skin skins[] = {
    {"Black", 0x3a3a3a, 0x2a2a2a, 0x5a7fb0, true},
    {"Blue", 0xd5e3f5, 0xffffff, 0x3d6fb5, false},
    {"Caramel", 0xe8d8bd, 0xfff8ec, 0xa0703a, false},
    {"Coffee", 0xd8c8b0, 0xf6efe3, 0x7a5230, false},
    {"Darkroom", 0x2b2b2b, 0x1e1e1e, 0x4a90d9, true},
    {"DarkSide", 0x33363b, 0x25282c, 0x5f8dd3, true},
    {"defaultuserskindata", 0xf0f0f0, 0xffffff, 0x3875d7, false},
    {"Foggy", 0xe4e8ec, 0xfafbfc, 0x6f8fb0, false},
    {"GlassOceans", 0xc9e2ef, 0xf3fafd, 0x2c7fb8, false},
    {"iMaginary", 0xeeeeee, 0xffffff, 0x6b8ec9, false},
    {"Lilian", 0xf2e6f0, 0xfffafe, 0xb0679f, false},
    {"LiquidSky", 0xd3e6f7, 0xffffff, 0x2f86d8, false},
    {"LondonLiquidSky", 0xdfe7ef, 0xffffff, 0x3a6ea5, false},
    {"McSkin", 0xe6e6e6, 0xffffff, 0x7a7a7a, false},
    {"MoneyTwins", 0xd9e4d2, 0xfbfdf9, 0x4f8a3c, false},
    {"Office2007Black", 0x4b4f55, 0x34373b, 0xe0a83c, true},
    {"Office2007Blue", 0xc4d9f2, 0xffffff, 0x3b6cb4, false},
    {"Office2007Green", 0xd3e5cf, 0xffffff, 0x4e8a46, false},
    {"Office2007Pink", 0xf3d7e4, 0xffffff, 0xc0507f, false},
    {"Office2007Silver", 0xe3e6ea, 0xffffff, 0x6a7b90, false},
    {"Office2010Black", 0x474747, 0x303030, 0xe3a21a, true},
    {"Office2010Blue", 0xcfdded, 0xffffff, 0x2a5d9f, false},
    {"Office2010Silver", 0xe9ecee, 0xffffff, 0x5e6f84, false},
    {"Pumpkin", 0x3b2a1a, 0x2a1d12, 0xe07b1a, true},
    {"Seven", 0xe9eef4, 0xffffff, 0x3399ff, false},
    {"Sharp", 0x3d4045, 0x2d2f33, 0x65a0d8, true},
    {"Silver", 0xdcdcdc, 0xffffff, 0x6d7c8c, false},
    {"Springtime", 0xe4f1d9, 0xffffff, 0x6aa84f, false},
    {"Stardust", 0x4a4f5a, 0x363a42, 0x9fb4d8, true},
    {"Summer2008", 0xf6efd0, 0xfffdf2, 0xd49a1a, false},
    {"Valentine", 0xf7dcdc, 0xfff7f7, 0xc0394b, false},
    {"Xmas2008Blue", 0x1f3b5c, 0x17304c, 0x8fc1f0, true},
};
// clang-format on

QString applied;

// The skin's window colour also fills buttons and alternate rows. Base fills edits and tooltips,
// and accent fills selection and links. These roles are set for every colour group; afterwards
// only the disabled texts are overridden with grey. Selected text is always white.
QPalette PaletteOf(const Skin &s)
{
    QColor window(s.window), base(s.base), accent(s.accent);
    QColor text = s.dark ? QColor(0xe8e8e8) : QColor(0x101010);
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, QColor(Qt::white));
    p.setColor(QPalette::BrightText, QColor(Qt::red));
    p.setColor(QPalette::Link, accent);
    QColor off = s.dark ? QColor(0x808080) : QColor(0x909090);
    p.setColor(QPalette::Disabled, QPalette::Text, off);
    p.setColor(QPalette::Disabled, QPalette::WindowText, off);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, off);
    return p;
}

} // namespace

void TdxSkinController::SetSkinName(const QString &name)
{
    skinName_ = name;
    for (const Skin &s : skins) {
        if (name != QLatin1String(s.name))
            continue;
        // Without a QApplication there is no style or palette to set. The name stays recorded, but
        // nothing is applied and applied is left unchanged.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        // Fusion is created only when another style is active, so switching between skins keeps
        // the existing Fusion style object.
        if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(PaletteOf(s));
        applied = name;
        return;
    }
}

const QStringList &TdxSkinController::SkinNames()
{
    // Built on first call and then reused; the table's order is the list's order.
    static const QStringList names = [] {
        QStringList l;
        for (const Skin &s : skins)
            l << QLatin1String(s.name);
        return l;
    }();
    return names;
}

bool TdxSkinController::IsSkin(const QString &name)
{
    return SkinNames().contains(name);
}

QString TdxSkinController::AppliedSkin()
{
    return applied;
}
