// What a process pays for one prepared, active instance that is given no
// audio, in the VST3 build (through our host) and in the LV2 build (through
// lilv): CPU time per second of the whole process while its own thread
// sleeps, and how often the plug-in's threads wake.
//
//   tessalumen_idle [SECONDS]   (default 10)

#include "Lv2Plugin.h"

#include <PluginInstance.h>
#include <PluginModule.h>
#include <ThreadActivity.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

namespace
{
double processCpuSeconds()
{
    rusage usage{};
    getrusage (RUSAGE_SELF, &usage);
    const auto seconds = [] (const timeval& t) { return (double) t.tv_sec + 1e-6 * (double) t.tv_usec; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

// Holds an instance made by `open` for the given time, after ten seconds in
// which the framework's timers settle at their idle rates (the parameter
// state's slows down from 20 to 2 calls a second when nothing changes).
void measure (const char* format, double seconds, const std::function<std::function<void()>()>& open)
{
    const auto close = open();
    std::this_thread::sleep_for (std::chrono::seconds (10));

    const auto cpu0 = processCpuSeconds();
    const auto threads0 = hosttest::otherThreadsActivity();
    std::this_thread::sleep_for (std::chrono::duration<double> (seconds));
    const auto cpu1 = processCpuSeconds();
    const auto threads1 = hosttest::otherThreadsActivity();
    close();

    std::printf ("%-5s %6.3f ms of CPU per second, the plug-in's %d threads woke %5.1f times a second\n",
                 format, 1000.0 * (cpu1 - cpu0) / seconds, threads1.threads,
                 (double) (threads1.wakeUps - threads0.wakeUps) / seconds);
}
} // namespace

int main (int argc, char** argv)
{
    const auto seconds = argc > 1 ? std::atof (argv[1]) : 10.0;
    if (! (seconds > 0.0))
    {
        std::fprintf (stderr, "usage: %s [SECONDS]\n", argv[0]);
        return 2;
    }

    std::printf ("Idle: one prepared, active instance at 48 kHz, no audio, %.0f s\n", seconds);
    measure ("VST3", seconds,
             []
             {
                 auto plugin = std::make_shared<vst3host::PluginInstance> (
                     vst3host::PluginModule::load (TESSALUMEN_BUNDLE_PATH));
                 plugin->startProcessing (48000.0, 512);
                 return [plugin]() mutable { plugin.reset(); };
             });
    measure ("LV2", seconds,
             []
             {
                 auto plugin = std::make_shared<Lv2Plugin> (
                     std::filesystem::path (TESSALUMEN_LV2_BUNDLE_PATH).parent_path().string(),
                     "https://orvanta-audio.example/plugins/tessalumen", 48000.0, 512);
                 return [plugin]() mutable { plugin.reset(); };
             });
    return 0;
}
