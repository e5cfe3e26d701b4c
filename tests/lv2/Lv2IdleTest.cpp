#include "Lv2Plugin.h"
#include "Lv2TestSupport.h"

#include <ThreadActivity.h>

#include <chrono>
#include <cstdio>
#include <thread>

// An LV2 host that holds an active instance and runs no audio pays nothing for
// it: the plug-in's message thread, which the LV2 build always runs, sleeps
// until something wakes it, and ends with the instance, again and again.
TEST (Lv2Idle, ThePlugInsThreadsSleepUntilSomethingHappens)
{
    for (int load = 0; load < 3; ++load)
    {
        SCOPED_TRACE (load);
        Lv2Plugin plugin (lv2test::lv2Folder, lv2test::uri, lv2test::rate, 512);
        std::this_thread::sleep_for (std::chrono::milliseconds (200)); // past the start's own messages

        const auto before = hosttest::otherThreadsActivity();
        std::this_thread::sleep_for (std::chrono::seconds (1));
        const auto after = hosttest::otherThreadsActivity();

        ASSERT_GE (after.threads, 1) << "the plug-in's message thread";
        const auto wakeUps = after.wakeUps - before.wakeUps;
        std::printf ("idle second %d: the plug-in's %d threads woke %lld times\n", load, after.threads,
                     wakeUps);
        EXPECT_LE (wakeUps, 100); // it woke a thousand times a second while it polled
    }
}
