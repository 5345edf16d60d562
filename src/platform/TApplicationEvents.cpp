#include "platform/TApplicationEvents.h"

#include "platform/Events.h"

#include <QPointer>
#include <algorithm>
#include <vector>

namespace {
std::vector<TApplicationEvents *> &hooks()
{
    static std::vector<TApplicationEvents *> all;
    return all;
}
} // namespace

TApplicationEvents::TApplicationEvents(TComponent *owner)
    : QObject(owner ? owner->AsObject() : nullptr), TComponent(owner, this)
{
    hooks().push_back(this);
}

TApplicationEvents::~TApplicationEvents()
{
    auto &all = hooks();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void TApplicationEvents::Dispatch(TMsg msg)
{
    std::vector<QPointer<TApplicationEvents>> copy;
    for (TApplicationEvents *h : hooks())
        copy.emplace_back(h);
    for (auto &h : copy) {
        if (!h || !h->OnMessage)
            continue;
        bool handled = false;
        platform::Guarded([&] { h->OnMessage(msg, handled); });
        if (handled)
            break;
    }
}
