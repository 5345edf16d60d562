#pragma once
// The worker thread: on every pass it re-opens the link after a failed write, calls OnTick
// while the link is open and then pauses 100 ms. The system has one, th1.
#include "link/th.h"

#include <functional>
#include <memory>

namespace link {

class thUser : public th {
public:
    using TickCallback = std::function<void()>;

    thUser(bool CreateSuspended, int ParamIndex, bool isAutoOpen);
    ~thUser() override;

    // Binds the tick callback; a pass sees it either unbound or whole (atomic publish).
    void SetOnTick(TickCallback cb);

    static uint8_t ToBCD(uint8_t v);

protected:
    void Execute() override;

private:
    std::shared_ptr<const TickCallback> onTick_;
};

// The single worker, created by the base window.
extern thUser *th1;

} // namespace link
