#pragma once
// The copy of a register-bound control's binding members that the senders read. The members
// themselves are plain fields of the control, read and written on the GUI thread: by the layout
// loader and the layout editor (through the binding keys, which publish the control's binding
// after every change they make, BindingKeys.h) and by the main window's constructor (which
// publishes after it). The layout editor can change them while the link worker runs, so the
// worker never reads them: it takes a copy of the binding last published, under the copy's lock.
#include "protocol/ControlView.h"

#include <mutex>

class TComponent;

namespace protocol {

class PublishedBinding {
public:
    // Any thread: the binding as last published.
    BindingMembers PubBinding() const;
    // GUI thread: replaces the published binding whole.
    void PublishBinding(const BindingMembers &binding);

private:
    mutable std::mutex lock_;
    BindingMembers binding_;
};

// The binding that a component published, or an empty one for a component that publishes none.
BindingMembers PubBinding(const TComponent &c);

} // namespace protocol
