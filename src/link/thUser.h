#pragma once
// The worker thread: on every pass it re-opens the link after a failed write, calls OnTick
// while the link is open and then pauses 100 ms. The system has one, th1.
#include "link/th.h"

#include <functional>
#include <memory>
#include <mutex>

namespace klink {

class thUser final : public th {
public:
    using TickCallback = std::function<void()>;

    // The constructor of th; the thread starts when construction completes unless
    // CreateSuspended. The program's worker frees itself when its body returns; a worker
    // made with freeOnTerminate false is deleted by its owner (after WaitForExit, or the
    // destructor ends and joins it).
    thUser(bool CreateSuspended, int ParamIndex, bool isAutoOpen, bool freeOnTerminate = true);
    ~thUser() override;

    // Binds the tick callback; a pass sees it either unbound or whole (atomic publish).
    void SetOnTick(TickCallback cb);

    static uint8_t ToBCD(uint8_t v);

    // Sends a plain running-text line: the option codes of instant appearance, centring and
    // font, then one OEM byte per UTF-16 unit of text.
    void SendStr(const QString &text, bool centre, bool narrow, uint8_t line);

    // The pause of a pass that does not tick (held, link closed, failed re-open), in ms.
    static constexpr int IdlePauseMs = 200;
    // The pause after a tick, in ms.
    static constexpr int TickPauseMs = 100;

protected:
    void Execute() override;

private:
    // The binding, published whole: the worker takes a copy under the lock for each tick.
    std::shared_ptr<const TickCallback> OnTick() const;
    mutable std::mutex onTickLock_;
    std::shared_ptr<const TickCallback> onTick_;
    const bool freeOnTerminate_;
};

// The single worker, created by the base window.
extern thUser *th1;

} // namespace klink
