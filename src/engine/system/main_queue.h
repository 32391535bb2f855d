#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace tarnwick::engine {

using Clock = std::chrono::steady_clock;

/// The one way from other threads to the main thread.
class MainQueue {
public:
    /// Any thread. Tasks run in the order posted; those still waiting at the end never do.
    void post(std::function<void()> task);

    /// Main thread. Runs every task that is ready, then sleeps until `deadline`, waking for each
    /// new one.
    void runUntil(Clock::time_point deadline);

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<std::function<void()>> tasks_;
};

} // namespace tarnwick::engine
