/*
 * Hands tasks from posting threads to the thread that runs them, through one list guarded by a
 * mutex.
 */
#include "engine/system/main_queue.h"

namespace tarnwick::engine {

void MainQueue::post(std::function<void()> task) {
    const std::scoped_lock lock(mutex_);
    tasks_.push_back(std::move(task));
    posted_.notify_one();
}

void MainQueue::runUntil(Clock::time_point deadline) {
    do {
        std::vector<std::function<void()>> ready;
        {
            std::unique_lock lock(mutex_);
            posted_.wait_until(lock, deadline, [this] { return !tasks_.empty(); });
            // Taken out in one go, so that tasks run without the lock and may post more.
            ready.swap(tasks_);
        }
        for (const auto& task : ready) {
            task();
        }
    } while (Clock::now() < deadline);
}

} // namespace tarnwick::engine
