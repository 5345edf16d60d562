#include "console/BoardBinding.h"

#include "platform/TComponent.h"
#include "protocol/TGPButton.h"
#include "protocol/TGPCheckBox.h"
#include "protocol/TGPStringGrid.h"
#include "protocol/TgpSpinEdit.h"
#include "protocol/TgpTimeEdit.h"

using protocol::BoundKind;
using protocol::ControlView;

ControlView BoardBinding::View(const TComponent *c, BoundKind kind)
{
    ControlView v;
    v.kind = kind;
    v.name = c->Name();
    v.visible = c->PubVisible();
    switch (kind) {
    case BoundKind::TgpSpinEdit: {
        const auto *s = dynamic_cast<const TgpSpinEdit *>(c);
        v.text = c->PubText();
        v.maxValue = c->PubMaxValue();
        v.registerType = s->registerType;
        v.numberRegister = s->numberRegister;
        v.direction = s->direction;
        v.adresTablo = s->adresTablo;
        break;
    }
    case BoundKind::TgpTimeEdit: {
        const auto *t = dynamic_cast<const TgpTimeEdit *>(c);
        v.text = c->PubText();
        v.mask = t->mask;
        v.numberRegister = t->numberRegister;
        v.direction = t->direction;
        v.adresTablo = t->adresTablo;
        break;
    }
    case BoundKind::TGPStringGrid: {
        const auto *g = dynamic_cast<const TGPStringGrid *>(c);
        v.registerType = g->registerType;
        v.registerList = g->numberRegister;
        v.adresTablo = g->adresTablo;
        v.countLine = g->countLine;
        for (int row = 0; row < protocol::GridLines; ++row) {
            for (int col = 0; col < 2; ++col)
                v.cells[size_t(row)][size_t(col)] = c->PubCell(col, row);
        }
        break;
    }
    case BoundKind::TGPCheckBox: {
        const auto *b = dynamic_cast<const TGPCheckBox *>(c);
        v.checked = c->PubChecked();
        v.valueT = b->valueT;
        v.registerType = b->registerType;
        v.numberRegister = b->numberRegister;
        v.Value = b->Value;
        v.adresTablo = b->adresTablo;
        break;
    }
    case BoundKind::TGPButton: {
        const auto *b = dynamic_cast<const TGPButton *>(c);
        v.glyphName = b->glyphName;
        v.registerType = b->registerType;
        v.numberRegister = b->numberRegister;
        v.Value = b->Value;
        v.adresTablo = b->adresTablo;
        break;
    }
    default:
        break;
    }
    return v;
}

protocol::ControlViews BoardBinding::Snapshot() const
{
    protocol::ControlViews views(kinds.size());
    for (size_t i = 0; i < kinds.size() && i < components.size(); ++i) {
        if (protocol::IsRegisterBound(kinds[i]))
            views[i] = View(components[i], kinds[i]);
    }
    return views;
}
