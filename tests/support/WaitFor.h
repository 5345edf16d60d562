#pragma once
// Polls a condition until it holds or the time is up (every pollMs; 0 polls without a pause);
// tests wait on real threads and lines with it.
// MsSince measures how long something took.
#include <chrono>
#include <thread>

template <typename Pred> bool WaitFor(Pred pred, int timeoutMs = 3000, int pollMs = 5)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (pollMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
    return true;
}

inline long long MsSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
        .count();
}
