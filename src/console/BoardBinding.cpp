/*
 * Reads the main window's bound controls into views for the board senders. Snapshot walks the
 * kinds and components lists side by side and fills only register-bound entries through View,
 * which starts from the published binding members and adds the fields each kind needs.
 */
#include "console/BoardBinding.h"

#include "platform/TComponent.h"
#include "protocol/PublishedBinding.h"

using protocol::BoundKind;
using protocol::ControlView;

ControlView BoardBinding::View(const TComponent *c, BoundKind kind)
{
    ControlView v;
    // The published binding members fill the view's BindingMembers part first; the view's own
    // fields are set after it.
    static_cast<protocol::BindingMembers &>(v) = protocol::PubBinding(*c);
    v.kind = kind;
    v.name = c->Name();
    v.visible = c->PubVisible();
    switch (kind) {
    case BoundKind::TgpSpinEdit:
        v.maxValue = c->PubMaxValue();
        v.text = c->PubText();
        break;
    case BoundKind::TgpTimeEdit:
        v.text = c->PubText();
        break;
    case BoundKind::TGPStringGrid:
        for (int row = 0; row < protocol::GridLines; ++row) {
            for (int col = 0; col < 2; ++col)
                v.cells[size_t(row)][size_t(col)] = c->PubCell(col, row);
        }
        break;
    case BoundKind::TGPCheckBox:
        v.checked = c->PubChecked();
        break;
    default:
        break;
    }
    return v;
}

protocol::ControlViews BoardBinding::Snapshot() const
{
    protocol::ControlViews views(kinds.size());
    // Bounding by both sizes keeps a shorter components list from being read past its end; the
    // entries left over keep their default view.
    for (size_t i = 0; i < kinds.size() && i < components.size(); ++i) {
        if (protocol::IsRegisterBound(kinds[i]))
            views[i] = View(components[i], kinds[i]);
    }
    return views;
}
