/*
 * Hands out indices through a shared atomic counter to the calling thread and to extra threads,
 * one fewer than the cores. Each thread loops until the counter passes count. An exception is
 * caught per index so the other indices still run, and the first one is rethrown after every
 * thread has joined.
 */
#include "ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

void runInParallel (int count, const std::function<void (int)>& work)
{
    std::atomic<int> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;

    const auto drain = [&]
    {
        // next++ gives each index to exactly one thread.
        for (int index; (index = next++) < count;)
        {
            try
            {
                work (index);
            }
            catch (...)
            {
                const std::lock_guard<std::mutex> lock (failureMutex);
                if (failure == nullptr)
                    failure = std::current_exception();
            }
        }
    };

    // hardware_concurrency may report 0, hence at least one. Since the caller counts as one
    // thread, no more threads than indices start.
    const auto cores = std::max (1, (int) std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (int i = 1; i < std::min (cores, count); ++i)
    {
        // A process that cannot start another thread still gets all the
        // work done, by the threads it has.
        try
        {
            workers.emplace_back (drain);
        }
        catch (const std::system_error&)
        {
            break;
        }
    }
    // The caller drains as well, so with one index or one core no thread is created.
    drain();
    for (auto& worker : workers)
        worker.join();

    if (failure != nullptr)
        std::rethrow_exception (failure);
}
