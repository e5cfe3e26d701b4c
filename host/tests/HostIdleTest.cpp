#include "HostTestSupport.h"
#include "ThreadActivity.h"

#include <PluginInstance.h>

#include <gtest/gtest.h>

#include <cstdio>

// A prepared, active instance that is given no audio costs nothing: the
// plug-in's message thread sleeps until a message, an X event or its own end
// wakes it, where it once woke every millisecond to look. Timers still wake
// the plug-in's threads (the framework's timer thread and the parameter
// state's timer, some forty context switches a second between them), and the
// message thread ends promptly when the last instance goes, again and again.
TEST (HostIdle, ThePlugInsThreadsSleepUntilSomethingHappens)
{
    for (int load = 0; load < 3; ++load)
    {
        SCOPED_TRACE (load);
        vst3host::PluginInstance plugin (hosttest::bundle());
        plugin.startProcessing (48000.0, 512);
        const auto idle = hosttest::measureIdleSecond();
        ASSERT_GE (idle.threads, 1) << "the plug-in's message thread";
        std::printf ("idle second %d: the plug-in's %d threads woke %lld times\n", load, idle.threads,
                     idle.wakeUps);
        EXPECT_LE (idle.wakeUps, 100); // it woke a thousand times a second while it polled
    }
}
