/*
 * A mutex-guarded queue of packaged tasks: call() enqueues a task and blocks on its future, and
 * runWaiting() drains the queue on the main thread.
 */
#include "MainThreadTasks.h"

namespace render
{

void MainThreadTasks::call (std::function<void()> task)
{
    std::packaged_task<void()> packaged (std::move (task));
    auto done = packaged.get_future();
    {
        const std::lock_guard<std::mutex> lock (mutex);
        waiting.push_back (std::move (packaged));
    }
    taskArrived.notify_one();
    done.get();
}

void MainThreadTasks::runWaiting (std::chrono::milliseconds timeout)
{
    std::deque<std::packaged_task<void()>> tasks;
    {
        std::unique_lock<std::mutex> lock (mutex);
        taskArrived.wait_for (lock, timeout, [this] { return ! waiting.empty(); });
        // Swapping takes the whole queue and releases the lock before running the tasks, so new
        // ones can be queued meanwhile. A task's exception is stored in its future for call() to
        // rethrow.
        tasks.swap (waiting);
    }

    for (auto& task : tasks)
        task();
}

} // namespace render
