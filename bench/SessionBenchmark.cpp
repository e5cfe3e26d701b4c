/*
 * Plays sessions of several processors handled one after another in each callback, paced to real
 * time at 48 kHz, and records each callback's time as a share of the block period. runSession
 * drives one session and returns the per-callback shares. session repeats that runs times,
 * summarises each run with figuresOf and the per-callback minimum across runs, and appends a Row
 * to rows. measureMemory separately records resident memory per instance and the time of one more
 * prepare. printSummary prints both, so it comes after the benchmarks and measureMemory.
 */
#include "SessionBenchmark.h"

#include "BenchProcessor.h"
#include "Measure.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

namespace
{
using namespace bench;

// At 64 samples, with a 1.333 ms period, this is 6000 callbacks per run.
constexpr double secondsPerRun = 8.0;

// Every figure comes from several identical runs. A virtual machine's own
// hiccups (the hypervisor taking the core away for 50 to 200 µs, a few times
// a second) land on different callbacks in each run, while the engine's work
// per callback is the same in every run: the fastest of the runs for each
// callback is the engine's own time, free of the machine's noise.
constexpr int runs = 3;

struct Session
{
    int instances;
    int blockSize;
};

struct Figures
{
    // A share of 1.0 means the callback took its whole period; above that, it overran.
    double mean = 0.0, median = 0.0, p99 = 0.0, p999 = 0.0, worst = 0.0; // shares of the period
    int overruns = 0;
};

struct Row
{
    Session session;
    Figures measured; // the median over the runs of each run's figure
    Figures engine;   // from each callback's fastest run
};
std::vector<Row> rows;

struct MemoryFigures
{
    int instances = 0;
    double residentMiBPerInstance = 0.0;
    double secondPrepareMs = 0.0;
};
MemoryFigures memory;

// wallSeconds() reads the steady clock, which is CLOCK_MONOTONIC.
void sleepUntil (double seconds)
{
    // Splits the absolute time into whole seconds and nanoseconds, so 12.25 becomes 12 s and
    // 250000000 ns.
    timespec ts{};
    ts.tv_sec = (time_t) seconds;
    ts.tv_nsec = (long) ((seconds - (double) ts.tv_sec) * 1e9);
    // A nonzero return, such as an interruption by a signal, retries the sleep. Because the
    // deadline is absolute, a retry does not lengthen the wait.
    while (clock_nanosleep (CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0)
    {
    }
}

std::vector<std::unique_ptr<TessalumenAudioProcessor>> prepareTogether (int count, int blockSize)
{
    std::vector<std::unique_ptr<TessalumenAudioProcessor>> processors;
    // Every processor is prepared before any processing starts.
    for (int i = 0; i < count; ++i)
        processors.push_back (preparedProcessor (basilica, blockSize));
    return processors;
}

// One session for secondsPerRun of audio: the time of each callback.
std::vector<double> runSession (const Session& session)
{
    auto processors = prepareTogether (session.instances, session.blockSize);
    // Each instance processes its own buffer.
    std::vector<juce::AudioBuffer<float>> buffers ((size_t) session.instances,
                                                   juce::AudioBuffer<float> (2, session.blockSize));
    juce::MidiBuffer midi;
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);

    const auto period = session.blockSize / sampleRate;
    const auto callbacks = (size_t) (secondsPerRun / period);
    std::vector<double> times;
    times.reserve (callbacks);
    // The deadlines form a fixed schedule from 10 ms ahead. After a late callback, the next sleep
    // returns at once instead of shifting every later deadline.
    auto next = wallSeconds() + 0.01;
    for (size_t k = 0; k < callbacks; ++k)
    {
        // Noise is generated before the sleep, so its cost stays out of the timed span.
        for (auto& buffer : buffers)
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < session.blockSize; ++i)
                    buffer.setSample (ch, i, noise (rng));

        sleepUntil (next);
        const auto start = wallSeconds();
        for (size_t i = 0; i < processors.size(); ++i)
            processors[i]->processBlock (buffers[i], midi);
        // For example, 0.667 ms at 64 samples is a share of 0.5.
        times.push_back ((wallSeconds() - start) / period);
        next += period;
    }
    return times;
}

Figures figuresOf (const std::vector<double>& shares)
{
    Figures f;
    for (auto s : shares)
    {
        // overruns counts the callbacks that took more than a full period.
        f.mean += s / (double) shares.size();
        f.overruns += s > 1.0 ? 1 : 0;
    }
    f.median = percentile (shares, 0.5);
    f.p99 = percentile (shares, 0.99);
    f.p999 = percentile (shares, 0.999);
    // percentile clamps the index to size - 1, so the 1.0 point is the largest share.
    f.worst = percentile (shares, 1.0);
    return f;
}

void session (benchmark::State& state, Session s)
{
    for (auto _ : state)
    {
        std::vector<std::vector<double>> all;
        std::vector<Figures> each;
        for (int r = 0; r < runs; ++r)
        {
            all.push_back (runSession (s));
            each.push_back (figuresOf (all.back()));
        }

        // Every run has the same callback count, fixed by the session, so runs line up index by
        // index.
        std::vector<double> fastest (all[0].size());
        for (size_t k = 0; k < fastest.size(); ++k)
        {
            fastest[k] = all[0][k];
            for (const auto& run : all)
                fastest[k] = std::min (fastest[k], run[k]);
        }

        // Takes a pointer to a Figures member. With three runs, the median is the middle run's
        // value, and overruns is converted to double and back to int.
        const auto medianOf = [&each] (auto member)
        {
            std::vector<double> values;
            for (const auto& f : each)
                values.push_back ((double) (f.*member));
            return percentile (values, 0.5);
        };
        // The engine figures come from the per-callback minimum; the measured figures are filled
        // field by field below.
        Row row{s, {}, figuresOf (fastest)};
        row.measured.mean = medianOf (&Figures::mean);
        row.measured.median = medianOf (&Figures::median);
        row.measured.p99 = medianOf (&Figures::p99);
        row.measured.p999 = medianOf (&Figures::p999);
        row.measured.worst = medianOf (&Figures::worst);
        row.measured.overruns = (int) medianOf (&Figures::overruns);
        rows.push_back (row);

        state.counters["p99.9_of_period"] = row.measured.p999;
        state.counters["engine_p99.9_of_period"] = row.engine.p999;
        state.counters["overruns"] = row.measured.overruns;
    }
}
} // namespace

namespace SessionBenchmark
{
void measureMemory()
{
    constexpr int count = 32;
    constexpr int blockSize = 256;
    const auto before = residentBytes();
    auto processors = prepareTogether (count, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    // Each instance processes 100 cleared blocks, so memory first touched while processing is
    // resident when the figure is read.
    for (auto& p : processors)
        for (int k = 0; k < 100; ++k)
        {
            buffer.clear();
            p->processBlock (buffer, midi);
        }
    memory.instances = count;
    // For example, 64 MiB more resident memory over 32 instances gives 2 MiB each.
    memory.residentMiBPerInstance = (double) (residentBytes() - before) / count / (1024.0 * 1024.0);

    // With the spectra in use by the others, one more instance prepares alone.
    TessalumenAudioProcessor another;
    // The 32 processors stay alive during this prepare, because processors is destroyed only at
    // the end of the function.
    const auto t0 = wallSeconds();
    another.prepareToPlay (sampleRate, blockSize);
    memory.secondPrepareMs = 1000.0 * (wallSeconds() - t0);
}

void registerAll()
{
    // Each session is given as instances and block size: up to 16 instances at 64 samples, single
    // instances at 32 and 128, and 32 instances at 256.
    const Session sessions[] = {{1, 64}, {2, 64}, {4, 64}, {8, 64}, {16, 64}, {1, 32}, {1, 128}, {32, 256}};
    for (const auto& s : sessions)
        benchmark::RegisterBenchmark (
            ("session/" + std::to_string (s.instances) + "x/" + std::to_string (s.blockSize)).c_str(),
            session, s)
            ->Iterations (1)
            ->Unit (benchmark::kMillisecond);
}

void printSummary()
{
    std::printf ("\nSessions: instances processed one after another per callback at real-time pacing, 48 kHz,"
                 " stereo, Basilica (the longest room); %d runs of %.0f s.\n",
                 runs, secondsPerRun);
    std::printf (
        "Shares of the period. 'measured': the median of the runs' figures; 'engine': each callback's"
        " fastest run.\n");
    // The left group shows the measured figures and the right group the engine's. The last column
    // is the engine's p99.9 over its median.
    std::printf ("%5s %6s | %7s %7s %7s %7s %7s %5s | %7s %7s %7s %10s\n", "inst", "block", "mean", "median",
                 "p99", "p99.9", "worst", "over", "median", "p99.9", "worst", "p99.9/med");
    for (const auto& r : rows)
        std::printf ("%5d %6d | %7.3f %7.3f %7.3f %7.3f %7.3f %5d | %7.3f %7.3f %7.3f %10.2f\n",
                     r.session.instances, r.session.blockSize, r.measured.mean, r.measured.median,
                     r.measured.p99, r.measured.p999, r.measured.worst, r.measured.overruns, r.engine.median,
                     r.engine.p999, r.engine.worst, r.engine.p999 / r.engine.median);

    std::printf ("\nResident memory: %.2f MiB per instance (%d instances prepared at 48 kHz, 256 samples);"
                 " one more instance prepares in %.1f ms\n",
                 memory.residentMiBPerInstance, memory.instances, memory.secondPrepareMs);
}
} // namespace SessionBenchmark
