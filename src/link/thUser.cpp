/*
 * Runs the worker loop of thUser. On each pass not held by StopTraffic, it re-opens a link that
 * latched a write error and calls the tick callback while the link is open. It then sleeps
 * TickPauseMs after a tick, or IdlePauseMs otherwise; only the idle sleep is cut short by
 * Terminate. The callback sits behind a shared pointer guarded by onTickLock_, so SetOnTick can
 * replace it while an older one is still running. th1 starts null.
 */
#include "link/thUser.h"

#include "platform/DroppedErrors.h"

#include <chrono>
#include <thread>

namespace klink {

thUser *th1 = nullptr;

thUser::thUser(bool CreateSuspended, int ParamIndex, bool isAutoOpen, bool freeOnTerminate)
    : th(CreateSuspended, ParamIndex, isAutoOpen), freeOnTerminate_(freeOnTerminate)
{
    // Started only here, after the base and freeOnTerminate_ exist, so the body never sees a
    // half-built object.
    if (!CreateSuspended)
        Start();
}

thUser::~thUser()
{
    StopThread();
}

void thUser::SetOnTick(TickCallback cb)
{
    // An empty callback is stored as null, so Execute skips the call.
    auto bound = cb ? std::make_shared<const TickCallback>(std::move(cb)) : nullptr;
    std::lock_guard<std::mutex> lock(onTickLock_);
    onTick_ = std::move(bound);
}

uint8_t thUser::ToBCD(uint8_t v)
{
    // Values 0 to 99 give packed BCD. For 42, tens is 4 and units is 42 - 40 = 2, giving 0x42.
    const int tens = (v / 10) % 16;
    const int units = (v - 10 * tens) % 16;
    return static_cast<uint8_t>(tens * 16 + units);
}

std::shared_ptr<const thUser::TickCallback> thUser::OnTick() const
{
    std::lock_guard<std::mutex> lock(onTickLock_);
    return onTick_;
}

void thUser::Execute()
{
    // Set inside the body; the thread code in th reads it after Execute returns to decide on
    // delete this.
    FreeOnTerminate = freeOnTerminate_;
    while (!Terminated()) {
        bool ticked = false;
        {
            std::unique_lock<std::mutex> pass(passLock_);
            if (!held_) {
                {
                    // Under the frame lock: a write from the GUI thread that fails closes the
                    // link inside its frame, never across this re-open.
                    std::lock_guard<std::recursive_mutex> frame(FrameLock());
                    if (isError) {
                        isOpen = false;
                        if (OpenPort()) {
                            isError = false;
                            isOpen = true;
                        }
                    }
                }
                if (isOpen) {
                    // The local copy keeps the callback alive through the call even if SetOnTick
                    // replaces it meanwhile.
                    if (const auto tick = OnTick()) {
                        try {
                            (*tick)();
                        } catch (...) {
                            // A failing tick is dropped; the next pass ticks again.
                            platform::LogDroppedException("the link worker's tick");
                        }
                    }
                    ticked = true;
                }
            }
        }
        // Sleeps after passLock_ has been released, so StopTraffic never waits out a pause.
        if (ticked)
            std::this_thread::sleep_for(std::chrono::milliseconds(TickPauseMs));
        else
            IdleSleep(IdlePauseMs);
    }
}

} // namespace klink
