// Many instances of the effect in one process, as a large session holds them:
// created, prepared at 48 kHz / 256, processing at once (each from its own
// thread, or all round-robin from one), then destroyed in random order.
// Prints resident memory and threads per instance; exits non-zero when an
// output sample is not finite or a step fails.
//
// Usage: tessalumen-instances [--instances N] [--seconds S] [--round-robin] [--seed N]

#include "ProcessFigures.h"

#include <AudioBuffer.h>
#include <HostError.h>
#include <ParameterChanges.h>
#include <PluginInstance.h>
#include <PluginModule.h>

#include <pluginterfaces/vst/vstspeaker.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace
{
// ThreadSanitizer starts a thread of its own once the process has threads.
#if defined(__SANITIZE_THREAD__)
constexpr int sanitizerThreads = 1;
#else
// Allowance added to the thread count after loading when the end-of-run check decides whether
// threads outlived their instances.
constexpr int sanitizerThreads = 0;
#endif

// Every track is prepared and processed with these, and the printed seconds of audio and real-time
// factor are computed from them.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

struct Options
{
    int instances = 32;
    double seconds = 5.0;
    bool roundRobin = false;
    unsigned seed = 1;
};

// An unknown flag, or a valued flag in last place, prints the usage and exits with 2; a
// non-numeric or non-positive instance count becomes 1, so there is always a track.
Options parse (int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const auto hasValue = i + 1 < argc;
        if (std::strcmp (argv[i], "--instances") == 0 && hasValue)
            options.instances = std::max (1, std::atoi (argv[++i]));
        else if (std::strcmp (argv[i], "--seconds") == 0 && hasValue)
            options.seconds = std::atof (argv[++i]);
        else if (std::strcmp (argv[i], "--seed") == 0 && hasValue)
            options.seed = static_cast<unsigned> (std::strtoul (argv[++i], nullptr, 10));
        else if (std::strcmp (argv[i], "--round-robin") == 0)
            options.roundRobin = true;
        else
        {
            std::fprintf (stderr, "usage: %s [--instances N] [--seconds S] [--round-robin] [--seed N]\n",
                          argv[0]);
            std::exit (2);
        }
    }
    return options;
}

// One instance with its own signal and the room that it reverberates in.
struct Track
{
    explicit Track (std::shared_ptr<vst3host::PluginModule> module, int index)
        : plugin (std::move (module))
        , audio (2, blockSize)
    {
        using namespace Steinberg::Vst;
        plugin.setBusArrangements (SpeakerArr::kStereo, SpeakerArr::kStereo);
        plugin.startProcessing (sampleRate, blockSize);

        // The parameter id is the name hashed with a multiplier of 31 and masked to 31 bits.
        std::uint32_t h = 0;
        for (const auto c : std::string ("reverbType"))
            h = 31 * h + static_cast<unsigned char> (c);
        // Queued at sample offset 0 and cleared after the first process call, so only the first
        // block carries it; the value cycles 0, 1/6 … 1 by index, e.g. index 9 gives 2/6.
        changes.add (h & 0x7FFFFFFF, 0, (index % 7) / 6.0);
    }

    // Returns false when an output sample is not finite.
    bool processBlock (std::uint32_t& noise)
    {
        // Processing is in place, so the buffer gets fresh noise before every block; the generator
        // state is passed by reference and carries on across blocks, and in round-robin mode
        // across tracks.
        for (int c = 0; c < 2; ++c)
            for (auto& sample : audio.channel (c))
            {
                noise = noise * 1664525u + 1013904223u;
                // The top 24 bits over 2^23 span 0 to 2, shifted to -1..1 and scaled to ±0.2:
                // 12582912 gives 1.5, then 0.5, then 0.1.
                sample = 0.2f * (static_cast<float> (noise >> 8) / 8388608.0f - 1.0f);
            }

        plugin.process (audio, audio, blockSize, &changes);
        changes.clear();
        ++blocks;

        for (int c = 0; c < 2; ++c)
            if (! std::ranges::all_of (audio.channel (c), [] (float s) { return std::isfinite (s); }))
                return false;
        return true;
    }

    vst3host::PluginInstance plugin;
    vst3host::AudioBuffer audio;
    vst3host::ParameterChanges changes;
    // Counted per track and read only after processing has stopped, for the totals printed at the
    // end.
    long blocks = 0;
};

void report (const char* stage, const ProcessFigures& figures)
{
    std::printf ("%-34s RSS %8.1f MiB  threads %4d\n", stage, figures.residentMiB, figures.threads);
}
} // namespace

int main (int argc, char** argv)
{
    const auto options = parse (argc, argv);
    std::printf ("instances %d, %.1f s of processing %s, seed %u\n", options.instances, options.seconds,
                 options.roundRobin ? "round-robin from one thread" : "each from its own thread",
                 options.seed);

    try
    {
        const auto start = ProcessFigures::now();
        report ("before loading", start);

        auto module = vst3host::PluginModule::load (TESSALUMEN_BUNDLE_PATH);
        const auto loaded = ProcessFigures::now();
        report ("module loaded", loaded);

        // Tracks are held by pointer, so the shuffle below moves pointers and each instance is
        // destroyed as its pointer is popped.
        std::vector<std::unique_ptr<Track>> tracks;
        for (int i = 0; i < options.instances; ++i)
            tracks.push_back (std::make_unique<Track> (module, i));
        const auto prepared = ProcessFigures::now();
        report ("all instances prepared", prepared);

        // Shared with the worker threads: a track that finds a bad sample sets failed, the main
        // thread sets stop at the deadline.
        std::atomic<bool> failed{false};
        std::atomic<bool> stop{false};
        ProcessFigures busiest = prepared;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double> (options.seconds);

        if (options.roundRobin)
        {
            // One noise stream feeds every track in turn; deadline and failure are checked only
            // between full passes, so a run can overrun by one pass.
            std::uint32_t noise = options.seed;
            while (std::chrono::steady_clock::now() < deadline && ! failed)
                for (auto& track : tracks)
                    if (! track->processBlock (noise))
                        failed = true;
            busiest = ProcessFigures::now();
        }
        else
        {
            std::vector<std::thread> threads;
            for (std::size_t i = 0; i < tracks.size(); ++i)
                threads.emplace_back (
                    [&, i]
                    {
                        // Each thread seeds its noise with the seed plus its index, so tracks get
                        // different signals; i is captured by value, everything else by reference.
                        auto noise = options.seed + static_cast<std::uint32_t> (i);
                        while (! stop && ! failed)
                            if (! tracks[i]->processBlock (noise))
                                failed = true;
                    });

            // Figures are sampled before stop is set, while every thread is still processing.
            std::this_thread::sleep_until (deadline);
            busiest = ProcessFigures::now();
            stop = true;
            for (auto& thread : threads)
                thread.join();
        }
        report ("while processing", busiest);

        long totalBlocks = 0;
        // front() is valid because parse keeps the instance count at 1 or more.
        long fewestBlocks = tracks.front()->blocks;
        for (const auto& track : tracks)
        {
            totalBlocks += track->blocks;
            fewestBlocks = std::min (fewestBlocks, track->blocks);
        }

        // The same seed repeats the same destruction order.
        std::mt19937 random (options.seed);
        std::shuffle (tracks.begin(), tracks.end(), random);
        while (! tracks.empty())
            tracks.pop_back();
        const auto destroyed = ProcessFigures::now();
        report ("all instances destroyed", destroyed);

        // The allocator keeps freed pages for reuse; handing them back shows
        // whether the instances left anything behind.
        ::malloc_trim (0);
        report ("after returning free pages", ProcessFigures::now());

        module.reset();
        report ("module released", ProcessFigures::now());

        // Measured from the loaded module: loaded at 40 MiB and prepared at 72 MiB with 32
        // instances gives 1.00 MiB each.
        const auto count = static_cast<double> (options.instances);
        std::printf ("per instance: %.2f MiB RSS prepared, %.2f MiB while processing, %.2f threads\n",
                     (prepared.residentMiB - loaded.residentMiB) / count,
                     (busiest.residentMiB - loaded.residentMiB) / count,
                     (prepared.threads - loaded.threads) / count);
        // The shortest track gives the least audio any instance processed, e.g. 1000 blocks of 256
        // at 48 kHz is 5.3 s; the real-time factor divides the total by the seconds, floored at
        // 0.001.
        std::printf ("processed %ld blocks of %d samples (%.1f s of audio per instance at least), "
                     "%.1f x real time in all\n",
                     totalBlocks, blockSize, fewestBlocks * blockSize / sampleRate,
                     totalBlocks * blockSize / sampleRate / std::max (0.001, options.seconds));

        if (failed)
        {
            std::printf ("FAILED: an output sample was not finite\n");
            return 1;
        }
        // Threads left after destruction are compared with those after loading plus the allowance:
        // loaded 2, destroyed 4, allowance 0 reports 2.
        if (destroyed.threads > loaded.threads + sanitizerThreads)
        {
            std::printf ("FAILED: %d threads outlived their instances\n",
                         destroyed.threads - loaded.threads - sanitizerThreads);
            return 1;
        }
    }
    catch (const std::exception& e)
    {
        // Any std::exception thrown by the steps above ends the run with status 1 and its message.
        std::printf ("FAILED: %s\n", e.what());
        return 1;
    }

    std::printf ("passed\n");
    return 0;
}
