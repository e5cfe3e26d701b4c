#include <gtest/gtest.h>

#include "ParallelWork.h"
#include "SharedSpectra.h"

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace
{
std::vector<float> slowResponse (std::atomic<int>& builds)
{
    ++builds;
    std::this_thread::sleep_for (std::chrono::milliseconds (30));
    return std::vector<float> (5000, 0.25f);
}
} // namespace

// Callers that ask for one set at the same time share the one that the
// first of them builds; the set goes with the last of them.
TEST (SharedSpectra, CallersAtTheSameTimeShareOneBuild)
{
    ASSERT_EQ (SharedSpectra::liveSets(), 0);
    std::atomic<int> builds{0};
    std::vector<std::shared_ptr<const ResponseSpectra>> sets (6);
    runInParallel ((int) sets.size(),
                   [&] (int i) {
                       sets[(size_t) i] =
                           SharedSpectra::acquire ({9, 48000.0, 64}, [&] { return slowResponse (builds); });
                   });

    EXPECT_EQ (builds.load(), 1);
    for (const auto& set : sets)
        EXPECT_EQ (set, sets.front());
    EXPECT_EQ (SharedSpectra::liveSets(), 1);
    sets.clear();
    EXPECT_EQ (SharedSpectra::liveSets(), 0);
}

// A build that fails reaches its caller and leaves nothing behind: the next
// caller builds afresh.
TEST (SharedSpectra, AFailedBuildIsForgotten)
{
    const SharedSpectra::Key key{9, 44100.0, 64};
    EXPECT_THROW (SharedSpectra::acquire (key, []() -> std::vector<float> { throw std::bad_alloc(); }),
                  std::bad_alloc);
    std::atomic<int> builds{0};
    const auto set = SharedSpectra::acquire (key, [&] { return slowResponse (builds); });
    EXPECT_EQ (builds.load(), 1);
    EXPECT_EQ (set->responseLength(), 5000);
}

// Every index runs exactly once, and an exception thrown by one of them
// reaches the caller after all have run.
TEST (ParallelWork, RunsEveryIndexOnceAndRethrows)
{
    std::vector<std::atomic<int>> runs (23);
    runInParallel ((int) runs.size(), [&] (int i) { ++runs[(size_t) i]; });
    for (const auto& count : runs)
        EXPECT_EQ (count.load(), 1);

    std::atomic<int> finished{0};
    EXPECT_THROW (runInParallel (10,
                                 [&] (int i)
                                 {
                                     ++finished;
                                     if (i == 3)
                                         throw std::runtime_error ("room 3");
                                 }),
                  std::runtime_error);
    EXPECT_EQ (finished.load(), 10);
}

// Sets of different keys build at the same time: each build here waits,
// within a deadline, for the other to start.
TEST (SharedSpectra, DifferentSetsBuildAtTheSameTime)
{
    std::promise<void> firstStarted, secondStarted;
    auto firstSeen = firstStarted.get_future(), secondSeen = secondStarted.get_future();
    bool firstSawSecond = false, secondSawFirst = false;
    const auto build = [] (std::promise<void>& started, std::future<void>& other, bool& sawOther)
    {
        started.set_value();
        sawOther = other.wait_for (std::chrono::seconds (5)) == std::future_status::ready;
        return std::vector<float> (3000, 0.5f);
    };
    std::thread second (
        [&]
        {
            SharedSpectra::acquire ({8, 48000.0, 64},
                                    [&] { return build (secondStarted, firstSeen, secondSawFirst); });
        });
    SharedSpectra::acquire ({7, 48000.0, 64},
                            [&] { return build (firstStarted, secondSeen, firstSawSecond); });
    second.join();
    EXPECT_TRUE (firstSawSecond);
    EXPECT_TRUE (secondSawFirst);
}
