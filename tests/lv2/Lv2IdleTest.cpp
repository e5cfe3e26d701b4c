#include "Lv2Plugin.h"
#include "Lv2TestSupport.h"

#include <ThreadActivity.h>

#include <cstdio>

// An LV2 host that holds an active instance and runs no audio pays nothing for
// it: the plug-in's message thread, which the LV2 build always runs, sleeps
// until something wakes it, and ends with the instance, again and again.
TEST (Lv2Idle, ThePlugInsThreadsSleepUntilSomethingHappens)
{
    for (int load = 0; load < 3; ++load)
    {
        SCOPED_TRACE (load);
        Lv2Plugin plugin (lv2test::lv2Folder, lv2test::uri, lv2test::rate, 512);
        const auto idle = hosttest::measureIdleSecond();
        ASSERT_GE (idle.threads, 1) << "the plug-in's message thread";
        std::printf ("idle second %d: the plug-in's %d threads woke %lld times\n", load, idle.threads,
                     idle.wakeUps);
        EXPECT_LE (idle.wakeUps, 100); // it woke a thousand times a second while it polled
    }
}
