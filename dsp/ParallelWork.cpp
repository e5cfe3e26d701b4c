#include "ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

void runInParallel (int count, const std::function<void (int)>& work)
{
    std::atomic<int> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;

    const auto drain = [&]
    {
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

    const auto cores = std::max (1, (int) std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    for (int i = 1; i < std::min (cores, count); ++i)
        helpers.emplace_back (drain);
    drain();
    for (auto& helper : helpers)
        helper.join();

    if (failure != nullptr)
        std::rethrow_exception (failure);
}
