#include "link/thUser.h"

#include <chrono>
#include <thread>

namespace klink {

thUser *th1 = nullptr;

thUser::thUser(bool CreateSuspended, int ParamIndex, bool isAutoOpen, bool freeOnTerminate)
    : th(CreateSuspended, ParamIndex, isAutoOpen), freeOnTerminate_(freeOnTerminate)
{
    if (!CreateSuspended)
        Start();
}

thUser::~thUser()
{
    StopThread();
}

void thUser::SetOnTick(TickCallback cb)
{
    onTick_.store(cb ? std::make_shared<const TickCallback>(std::move(cb)) : nullptr);
}

uint8_t thUser::ToBCD(uint8_t v)
{
    const int tens = (v / 10) % 16;
    const int units = (v - 10 * tens) % 16;
    return static_cast<uint8_t>(tens * 16 + units);
}

void thUser::Execute()
{
    FreeOnTerminate = freeOnTerminate_;
    while (!Terminated()) {
        bool ticked = false;
        {
            std::unique_lock<std::mutex> pass(passLock_);
            if (!held_) {
                if (isError) {
                    isOpen = false;
                    if (OpenPort()) {
                        isError = false;
                        isOpen = true;
                    }
                }
                if (isOpen) {
                    if (const auto tick = onTick_.load()) {
                        try {
                            (*tick)();
                        } catch (...) {
                            // A failing tick is dropped; the next pass ticks again.
                        }
                    }
                    ticked = true;
                }
            }
        }
        if (ticked)
            std::this_thread::sleep_for(std::chrono::milliseconds(TickPauseMs));
        else
            IdleSleep(IdlePauseMs);
    }
}

} // namespace klink
