// CPU cost of the whole processBlock against zita-convolver, worst-case call
// times, the denormal case, preparation time, memory and threads.
//
//   scripts/bench.sh            (builds and runs everything, prints a summary)

#include "AccuracyBenchmark.h"
#include "BenchProcessor.h"
#include "ImpulseResponseLoader.h"
#include "Measure.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "SessionBenchmark.h"
#include "ZitaConvolver.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdio>
#include <map>
#include <random>

namespace
{
using namespace bench;

constexpr double secondsPerRun = 4.0;

// Shared virtual machines are noisy: every figure is the median of several
// runs, after one run that warms caches and pages up.
constexpr int repetitions = 5;
// These sizes are the arguments of the steady, changing-room and moving-parameter benchmarks.
// printSummary looks their figures up by the same sizes.
const int blockSizes[] = {32, 64, 128, 256, 512, 1024};

struct Response
{
    const char* name;
    int reverbType;
};
const Response longest{"Basilica (longest)", basilica};
const Response shortest{"Sagrario (shortest)", 5};

// One summary line is filled in two halves: pluginCost writes the plugin fields and zitaCost the
// zita fields. A field keeps its zero default until its benchmark has run.
struct Row
{
    double pluginCpuMsPerSecond = 0.0, zitaCpuMsPerSecond = 0.0;
    double pluginP999 = 0.0, zitaP999 = 0.0;
    int zitaThreads = 0;
};
// std::map keeps its keys sorted, so the summary lists reverb type 1 before 5, each in ascending
// block size.
std::map<std::pair<int, int>, Row> rows; // (reverb type, block size)
std::map<int, double> changingRoomCpu;   // block size -> CPU ms per second
std::map<int, double> movingCpu;         // block size -> CPU ms per second
std::map<int, double> smallerCallsCpu;   // block size called -> CPU ms per second
// sleeping is the number of the eight instances that report isAsleep after the final silent pass.
struct SilentFigures
{
    double playing = 0.0, ringing = 0.0, asleep = 0.0;
    int sleeping = 0;
} silentFigures;

// Feeds the signal through in blocks and returns CPU ms per second of audio and
// the 99.9th percentile of one call's wall time as a share of the block period.
template <typename ProcessBlock>
std::pair<double, double> measureOnce (const std::vector<float>& signal, int blockSize,
                                       ProcessBlock& processBlock)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    std::vector<double> callSeconds;
    // Reserves one entry per whole block. A remainder shorter than blockSize is never fed.
    callSeconds.reserve (signal.size() / (size_t) blockSize);

    // CPU time is process-wide, so helper threads started by the processor or zita-convolver are
    // counted. Call times are wall clock around each call alone.
    const auto cpuStart = processCpuSeconds();
    for (size_t start = 0; start + (size_t) blockSize <= signal.size(); start += (size_t) blockSize)
    {
        for (int ch = 0; ch < 2; ++ch)
            std::copy_n (signal.data() + start, blockSize, buffer.getWritePointer (ch));
        const auto t0 = wallSeconds();
        processBlock (buffer);
        callSeconds.push_back (wallSeconds() - t0);
    }
    const auto cpu = processCpuSeconds() - cpuStart;
    // For example, 2 s of CPU over 4 s of audio gives 500 ms per second. A p99.9 of 0.5 at 64
    // samples means the slow calls took half of the 1.333 ms period.
    const auto audioSeconds = (double) signal.size() / sampleRate;
    const auto period = blockSize / sampleRate;
    return {1000.0 * cpu / audioSeconds, percentile (callSeconds, 0.999) / period};
}

template <typename ProcessBlock>
std::pair<double, double> measure (const std::vector<float>& signal, int blockSize,
                                   ProcessBlock&& processBlock)
{
    // The first pass only warms caches and pages, and its figures are dropped.
    measureOnce (signal, blockSize, processBlock);
    std::vector<double> cpu, p999;
    for (int i = 0; i < repetitions; ++i)
    {
        const auto [c, p] = measureOnce (signal, blockSize, processBlock);
        cpu.push_back (c);
        p999.push_back (p);
    }
    // With five values, percentile(0.5) takes index 2, the middle one. Each figure's median is
    // taken separately, so the CPU and p99.9 medians can come from different passes.
    return {percentile (cpu, 0.5), percentile (p999, 0.5)};
}

// Registered once per block size with Iterations(1), so the loop body runs once and makes six
// passes through measure. The processor is prepared at the same block size it is called with.
void pluginCost (benchmark::State& state, Response response)
{
    const auto blockSize = (int) state.range (0);
    auto p = preparedProcessor (response.reverbType, blockSize);
    juce::MidiBuffer midi;
    const auto signal = noise ((size_t) (secondsPerRun * sampleRate), 1);
    for (auto _ : state)
    {
        const auto [cpu, p999] = measure (signal, blockSize, [&] (auto& b) { p->processBlock (b, midi); });
        auto& row = rows[{response.reverbType, blockSize}];
        row.pluginCpuMsPerSecond = cpu;
        row.pluginP999 = p999;
        state.counters["cpu_ms_per_s"] = cpu;
        state.counters["p99.9_of_period"] = p999;
    }
}

// A change of room every 2 s, between Basilica and Catedral: the room going
// out rings out for as long as its room, so two rooms sound nearly all the time.
void changingRoomCost (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto p = preparedProcessor (longest.reverbType, blockSize);
    juce::MidiBuffer midi;
    const auto signal = noise ((size_t) (secondsPerRun * sampleRate), 1);
    // At 64 samples, 96000 / 64 gives 1500 blocks per change; at 1024 it gives 93.
    const auto blocksPerChange = (long) (2.0 * sampleRate) / blockSize;
    long block = 0;
    for (auto _ : state)
    {
        const auto [cpu, p999] =
            measure (signal, blockSize,
                     [&] (auto& b)
                     {
                         // block persists across the passes, so the alternation continues through
                         // all six. The first change, with block now 1, selects type 1; the next,
                         // at block 1501 for 64 samples, selects type 2.
                         if (block++ % blocksPerChange == 0)
                             setParameter (*p, ParameterIds::reverbType,
                                           (block / blocksPerChange) % 2 == 0 ? 1.0f : 2.0f);
                         p->processBlock (b, midi);
                     });
        changingRoomCpu[blockSize] = cpu;
        state.counters["cpu_ms_per_s"] = cpu;
        state.counters["p99.9_of_period"] = p999;
    }
}

// Every continuous parameter jumps to a new value every 40 ms, so the mix, the
// filters and the pre-delay glide most of the time.
void movingParametersCost (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto p = preparedProcessor (longest.reverbType, blockSize);
    juce::MidiBuffer midi;
    const auto signal = noise ((size_t) (secondsPerRun * sampleRate), 1);
    // 0.04 s is 1920 samples. That gives 60 blocks at 32 samples and 1 at 1024; the max keeps the
    // spacing at least one block.
    const auto blocksPerMove = std::max (1L, (long) (0.04 * sampleRate) / blockSize);
    // The generator is seeded once and keeps running across passes, so each pass gets different
    // targets, but whole runs repeat exactly.
    std::mt19937 rng (4);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    long block = 0;
    for (auto _ : state)
    {
        const auto [cpu, p999] =
            measure (signal, blockSize,
                     [&] (auto& b)
                     {
                         if (block++ % blocksPerMove == 0)
                             for (const auto* id :
                                  {ParameterIds::preDelay, ParameterIds::lowCut, ParameterIds::filterFreq,
                                   ParameterIds::filterGain, ParameterIds::wetDry})
                             {
                                 auto* param = p->getParameterState().getParameter (id);
                                 // setValueNotifyingHost takes a normalised 0 to 1 value, so each
                                 // draw can land anywhere in the parameter's range whatever its
                                 // units.
                                 param->setValueNotifyingHost (unit (rng));
                             }
                         p->processBlock (b, midi);
                     });
        movingCpu[blockSize] = cpu;
        state.counters["cpu_ms_per_s"] = cpu;
        state.counters["p99.9_of_period"] = p999;
    }
}

void zitaCost (benchmark::State& state, Response response)
{
    const auto blockSize = (int) state.range (0);
    // zita-convolver is given channel 0 of the loaded response, and process is handed both
    // channels of the buffer.
    const auto conditioned = ImpulseResponseLoader::load (response.reverbType).buffer;
    const std::vector<float> ir (conditioned.getReadPointer (0),
                                 conditioned.getReadPointer (0) + conditioned.getNumSamples());
    // The thread count before and after construction gives the number of helper threads the
    // convolver started, as long as nothing else starts one meanwhile.
    const auto threadsBefore = threadCount();
    ZitaConvolver zita (ir, blockSize);
    const auto zitaThreads = threadCount() - threadsBefore;
    const auto signal = noise ((size_t) (secondsPerRun * sampleRate), 1);
    for (auto _ : state)
    {
        const auto [cpu, p999] =
            measure (signal, blockSize,
                     [&] (auto& b) { zita.process (b.getWritePointer (0), b.getWritePointer (1)); });
        auto& row = rows[{response.reverbType, blockSize}];
        row.zitaCpuMsPerSecond = cpu;
        row.zitaP999 = p999;
        row.zitaThreads = zitaThreads;
        state.counters["cpu_ms_per_s"] = cpu;
        state.counters["p99.9_of_period"] = p999;
        state.counters["threads"] = zitaThreads;
    }
}

// Eight instances at 64 samples, as a session's tracks: playing noise, then
// silent. Right after the noise the rooms still ring down (into the range
// where denormals would appear if they were not flushed); once the input has
// been silent for longer than they hold, the instances sleep.
void silentInstances (benchmark::State& state)
{
    constexpr int blockSize = 64, count = 8;
    std::vector<std::unique_ptr<TessalumenAudioProcessor>> instances;
    for (int i = 0; i < count; ++i)
        instances.push_back (preparedProcessor (longest.reverbType, blockSize));
    juce::MidiBuffer midi;
    auto loud = noise ((size_t) (secondsPerRun * sampleRate), 2);
    const std::vector<float> silence ((size_t) (secondsPerRun * sampleRate), 0.0f);
    auto process = [&] (auto& b)
    {
        // Each instance gets a fresh copy of the same input because processBlock works in place.
        // Without the copy, each instance would process the previous one's output. The true
        // argument lets the copy reuse its storage.
        juce::AudioBuffer<float> copy;
        for (auto& p : instances)
        {
            copy.makeCopyOf (b, true);
            p->processBlock (copy, midi);
        }
    };
    for (auto _ : state)
    {
        // These passes call measureOnce directly, so there is no warm-up pass and no median. The
        // first silent pass follows the noise at once, while the rooms still ring.
        const auto playing = measureOnce (loud, blockSize, process).first;
        const auto ringing = measureOnce (silence, blockSize, process).first;
        const auto allAsleep = [&]
        { return std::all_of (instances.begin(), instances.end(), [] (auto& p) { return p->isAsleep(); }); };
        // Up to eight more silent passes, 32 s in all, are run unmeasured until every instance
        // reports asleep. The next silent pass is then measured.
        for (int more = 0; more < 8 && ! allAsleep(); ++more) // until everything they hold has rung out
            measureOnce (silence, blockSize, process);
        const auto asleep = measureOnce (silence, blockSize, process).first;
        state.counters["cpu_ms_per_s_playing"] = playing;
        state.counters["cpu_ms_per_s_ringing"] = ringing;
        state.counters["cpu_ms_per_s_asleep"] = asleep;
        int sleeping = 0;
        for (auto& p : instances)
            sleeping += p->isAsleep() ? 1 : 0;
        silentFigures = {playing, ringing, asleep, sleeping};
    }
}

// Some hosts announce a large maximum block and then call with smaller ones
// (FL Studio, or any host splitting blocks at automation points): prepared for
// 1024 samples, called with fewer.
void smallerCallsCost (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    // The processor is always prepared for 1024 samples, whatever the argument. The summary
    // divides by pluginCost's figure for a processor prepared at the size actually called.
    auto p = preparedProcessor (longest.reverbType, 1024);
    juce::MidiBuffer midi;
    const auto signal = noise ((size_t) (secondsPerRun * sampleRate), 1);
    for (auto _ : state)
    {
        const auto [cpu, p999] = measure (signal, blockSize, [&] (auto& b) { p->processBlock (b, midi); });
        smallerCallsCpu[blockSize] = cpu;
        state.counters["cpu_ms_per_s"] = cpu;
        state.counters["p99.9_of_period"] = p999;
    }
}

// Preparation returns with all seven responses in use.
void prepareTime (benchmark::State& state)
{
    for (auto _ : state)
    {
        // The heap and thread counts are taken before construction, so the differences include the
        // processor's own allocations and threads. The heap figure covers memory obtained through
        // malloc only.
        const auto heapBefore = heapBytesInUse();
        const auto threadsBefore = threadCount();
        auto p = std::make_unique<TessalumenAudioProcessor>();
        const auto t0 = wallSeconds();
        p->prepareToPlay (sampleRate, 64);
        const auto first = wallSeconds() - t0;
        const auto t1 = wallSeconds();
        // A second prepare at another rate and block size is timed. A third, untimed prepare
        // returns to 48 kHz and 64 samples before the heap and threads are counted, while p is
        // still alive.
        p->prepareToPlay (44100.0, 256);
        const auto again = wallSeconds() - t1;
        p->prepareToPlay (sampleRate, 64);
        state.counters["first_prepare_ms"] = 1000.0 * first;
        state.counters["reprepare_44k1_ms"] = 1000.0 * again;
        state.counters["heap_MB"] = (double) (heapBytesInUse() - heapBefore) / (1024.0 * 1024.0);
        state.counters["threads"] = threadCount() - threadsBefore;
    }
}

void registerAll()
{
    // Each response gets both a plugin and a zita-convolver benchmark over the same block sizes,
    // so every row gets both halves.
    for (auto response : {longest, shortest})
    {
        auto* plugin = benchmark::RegisterBenchmark ((std::string ("processBlock/") + response.name).c_str(),
                                                     pluginCost, response);
        auto* zita = benchmark::RegisterBenchmark ((std::string ("zita-convolver/") + response.name).c_str(),
                                                   zitaCost, response);
        for (auto* b : {plugin, zita})
        {
            for (auto size : blockSizes)
                b->Arg (size);
            // Iterations(1) makes each benchmark one pass of its own repetitions rather than a
            // loop sized by Google Benchmark.
            b->Iterations (1)->Unit (benchmark::kMillisecond);
        }
    }
    auto* changing = benchmark::RegisterBenchmark ("processBlock/changing room every 2 s", changingRoomCost);
    for (auto size : blockSizes)
        changing->Arg (size);
    changing->Iterations (1)->Unit (benchmark::kMillisecond);
    auto* moving =
        benchmark::RegisterBenchmark ("processBlock/parameters moving every 40 ms", movingParametersCost);
    for (auto size : blockSizes)
        moving->Arg (size);
    moving->Iterations (1)->Unit (benchmark::kMillisecond);
    auto* smaller =
        benchmark::RegisterBenchmark ("processBlock/prepared for 1024, called with", smallerCallsCost);
    // Only sizes below the prepared 1024 are called.
    for (auto size : {32, 64, 128, 256})
        smaller->Arg (size);
    smaller->Iterations (1)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("silentInstances/8x64", silentInstances)->Iterations (1);
    benchmark::RegisterBenchmark ("prepareToPlay", prepareTime)
        ->Iterations (1)
        ->Unit (benchmark::kMillisecond);
}

// Reads only the globals the benchmarks filled, so it must run after RunSpecifiedBenchmarks.
void printSummary()
{
    std::printf ("\nEight instances at 64 samples (Basilica, 50 %% mix), CPU ms per second of stereo audio:\n"
                 "  playing noise %.2f, silent while the rooms ring down %.2f, silent and asleep %.3f "
                 "(%.1f %% of playing; %d of 8 asleep)\n",
                 silentFigures.playing, silentFigures.ringing, silentFigures.asleep,
                 100.0 * silentFigures.asleep / silentFigures.playing, silentFigures.sleeping);

    std::printf (
        "\nCPU per second of stereo audio at 48 kHz (ms), p99.9 call time as share of the block period\n");
    std::printf ("%-24s %6s %10s %10s %7s %10s %10s %8s\n", "response", "block", "plugin", "zita", "ratio",
                 "plug p999", "zita p999", "zita thr");
    for (const auto& [key, row] : rows)
    {
        // rows holds only the two registered types, so any key other than the longest is labelled
        // as the shortest.
        const auto* name = key.first == longest.reverbType ? longest.name : shortest.name;
        std::printf ("%-24s %6d %10.2f %10.2f %7.2f %10.3f %10.3f %8d\n", name, key.second,
                     row.pluginCpuMsPerSecond, row.zitaCpuMsPerSecond,
                     row.pluginCpuMsPerSecond / row.zitaCpuMsPerSecond, row.pluginP999, row.zitaP999,
                     row.zitaThreads);
    }

    std::printf (
        "\nWith a change of room every 2 s (Basilica and Catedral; the room going out rings out, so two\n"
        "rooms sound nearly all the time), CPU ms per second of stereo audio\n");
    for (const auto& [blockSize, cpu] : changingRoomCpu)
    {
        // Divides by the steady Basilica figures of pluginCost and zitaCost at the same block
        // size.
        const auto& steady = rows[{longest.reverbType, blockSize}];
        std::printf ("%6d %10.2f  (%.2f of Basilica alone, %.2f of zita-convolver)\n", blockSize, cpu,
                     cpu / steady.pluginCpuMsPerSecond, cpu / steady.zitaCpuMsPerSecond);
    }

    std::printf (
        "\nWith every continuous parameter jumping every 40 ms (mix, filters and pre-delay gliding most\n"
        "of the time), Basilica, CPU ms per second of stereo audio\n");
    for (const auto& [blockSize, cpu] : movingCpu)
        std::printf ("%6d %10.2f  (%.2f of steady parameters)\n", blockSize, cpu,
                     cpu / rows[{longest.reverbType, blockSize}].pluginCpuMsPerSecond);

    std::printf (
        "\nPrepared for 1024-sample blocks and called with fewer samples (as some hosts do), Basilica,\n"
        "CPU ms per second of stereo audio\n");
    // Compares against the plugin prepared for exactly the called size and against zita-convolver
    // at that size.
    for (const auto& [blockSize, cpu] : smallerCallsCpu)
        std::printf ("%6d %10.2f  (%.2f of prepared for %d, %.2f of zita-convolver)\n", blockSize, cpu,
                     cpu / rows[{longest.reverbType, blockSize}].pluginCpuMsPerSecond, blockSize,
                     cpu / rows[{longest.reverbType, blockSize}].zitaCpuMsPerSecond);
}
} // namespace

int main (int argc, char** argv)
{
    // A GUI initialiser sets up JUCE's message machinery before any processor is made.
    juce::ScopedJuceInitialiser_GUI juce;
    // The memory and accuracy figures are taken before any benchmark is registered, outside Google
    // Benchmark's timing and filtering.
    SessionBenchmark::measureMemory();
    AccuracyBenchmark::run();
    registerAll();
    SessionBenchmark::registerAll();
    // Initialize parses the command line, including any benchmark filter, after registration and
    // before the run.
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The three summaries print after every benchmark has finished and filled its globals.
    printSummary();
    SessionBenchmark::printSummary();
    AccuracyBenchmark::printSummary();
    return 0;
}
