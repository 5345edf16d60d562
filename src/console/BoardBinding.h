#pragma once
// What the main window keeps for the board senders: the register maps built by the layout
// loader and the kind of every owned component, fixed at load time, and the reading of the
// bound controls' published state into the views the senders work on. The link worker reads
// only published copies: the controls' state and their binding members as each control last
// published them (the layout editor can change the members while the worker runs).
#include "protocol/BoardMaps.h"
#include "protocol/ControlView.h"

#include <vector>

class TComponent;

class BoardBinding {
public:
    protocol::BoardMaps maps;
    // Kind of each component of the window's owned-components list, by index, and the
    // component itself: the list as it stood when the layout was loaded.
    std::vector<protocol::BoundKind> kinds;
    std::vector<const TComponent *> components;

    // The views of every listed component: register-bound controls with their published state
    // and binding, everything else as BoundKind::Other.
    protocol::ControlViews Snapshot() const;

    // The view of one control of a register-bound kind.
    static protocol::ControlView View(const TComponent *c, protocol::BoundKind kind);
};
