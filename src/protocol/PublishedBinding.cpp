/*
 * Keeps one mutex-guarded copy of a control's binding, so that the GUI thread can replace it whole
 * while the link worker reads it. Every read returns a copy taken under the lock.
 */
#include "protocol/PublishedBinding.h"

#include "platform/TComponent.h"

namespace protocol {

BindingMembers PublishedBinding::PubBinding() const
{
    std::lock_guard lock(lock_);
    return binding_;
}

void PublishedBinding::PublishBinding(const BindingMembers &binding)
{
    std::lock_guard lock(lock_);
    binding_ = binding;
}

BindingMembers PubBinding(const TComponent &c)
{
    // A component that is not a PublishedBinding yields all-zero, empty members.
    const auto *published = dynamic_cast<const PublishedBinding *>(&c);
    return published ? published->PubBinding() : BindingMembers{};
}

} // namespace protocol
