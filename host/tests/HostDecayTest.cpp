#include "HostTestSupport.h"

#include <PluginInstance.h>

#include <pluginterfaces/vst/vstspeaker.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace Steinberg;

// Each room through the built bundle, fully wet, without pre-delay, with the
// low cut at its lowest and the shelf flat: one impulse in, and the output's
// energy on 20 ms windows from the onset. A church's reverberation dies away
// smoothly far below its early sound; a response cut short, by its file or by
// a trim, breaks off instead, from one window to the next far faster than
// any room decays (12 dB in 20 ms is a reverberation time of 0.1 s).
// Once the reported tail has passed, nothing is left that anyone could hear,
// so a host that stops processing then cuts nothing off. (Not exactly zero:
// the transposed-form filters after the room hold a residue near 1e-36 that
// flushing denormals to zero never clears.)

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 4096;
constexpr int window = 960; // 20 ms
constexpr double requiredFallDb = 90.0;
constexpr double largestAllowedDropDb = 12.0;
constexpr double silenceDb = -150.0;   // below the early level, after the tail
constexpr double marginSeconds = 0.5;  // rendered after the reported tail
constexpr double noWindowDb = -1000.0; // the level of a window that is exactly zero

const char* const roomNames[] = {"SanFrancisco", "Basilica", "Catedral",    "Compania",
                                 "Guapulo",      "Sagrario", "SantoDomingo"};

// Normalised values from the ranges in processor/ParameterLayout.cpp.
struct Setting
{
    const char* id;
    double normalised;
};

std::vector<Setting> settingsFor (int room)
{
    return {
        {"wetDry", 1.0},     // 100 % of 0 to 100 %
        {"preDelay", 0.0},   // 0 ms of 0 to 100 ms
        {"lowCut", 0.0},     // 20 Hz, the lowest of 20 to 300 Hz
        {"filterGain", 0.5}, // 0 dB of -12 to +12 dB: the shelf is flat
        {"reverbType", room / 6.0},
    };
}

struct Render
{
    std::vector<double> energy; // per sample, both channels summed
    long tailSamples = 0;
};

// A unit impulse on both channels at the first sample, rendered until the
// reported tail and the margin have passed.
Render renderImpulse (int room)
{
    vst3host::PluginInstance plugin (hosttest::bundle());
    EXPECT_EQ (plugin.setBusArrangements (Vst::SpeakerArr::kStereo, Vst::SpeakerArr::kStereo), kResultTrue);
    plugin.startProcessing (rate, blockSize);

    Render render;
    render.tailSamples = static_cast<long> (plugin.tailSamples());
    const auto total = render.tailSamples + static_cast<long> (marginSeconds * rate);
    render.energy.reserve (static_cast<std::size_t> (total + blockSize));

    vst3host::AudioBuffer in (2, blockSize), out (2, blockSize);
    vst3host::ParameterChanges changes;
    for (const auto& s : settingsFor (room))
        changes.add (hosttest::parameterNumber (s.id), 0, s.normalised);

    for (long start = 0; start < total; start += blockSize)
    {
        in.clear();
        if (start == 0)
            for (int c = 0; c < 2; ++c)
                in.channel (c)[0] = 1.0f;
        EXPECT_EQ (plugin.process (in, out, blockSize, &changes), kResultOk);
        changes.clear();
        for (int i = 0; i < blockSize; ++i)
        {
            const double left = out.channel (0)[static_cast<std::size_t> (i)];
            const double right = out.channel (1)[static_cast<std::size_t> (i)];
            render.energy.push_back (left * left + right * right);
        }
    }
    return render;
}

struct Decay
{
    double earlyDbfs = 0.0;     // the loudest window
    double fallDb = 0.0;        // how far below it the decay goes before it breaks off
    double largestDropDb = 0.0; // between two windows, until it has fallen requiredFallDb
    double largestDropSeconds = 0.0;
    double afterTailDb = noWindowDb; // the loudest window after the reported tail, below the early level
    double lastSoundSeconds = 0.0;   // the last sample that is not exactly zero
};

Decay analyse (const Render& render)
{
    const auto& e = render.energy;
    const auto loudest = *std::max_element (e.begin(), e.end());
    const auto onset = static_cast<long> (
        std::find_if (e.begin(), e.end(), [loudest] (double x) { return x > 1e-6 * loudest; }) - e.begin());

    // Mean energy of a window; the decay is read on those from the onset
    // that end within the reported tail.
    const auto windowEnergy = [&e] (long start)
    {
        double sum = 0.0;
        for (long i = start; i < start + window && i < static_cast<long> (e.size()); ++i)
            sum += e[static_cast<std::size_t> (i)];
        return sum / window;
    };
    std::vector<double> energies;
    for (long start = onset; start + window <= render.tailSamples; start += window)
        energies.push_back (windowEnergy (start));

    Decay decay;
    const auto early = std::max_element (energies.begin(), energies.end());
    decay.earlyDbfs = 10.0 * std::log10 (*early);
    const auto levelDb = [&] (double energy)
    { return energy > 0.0 ? 10.0 * std::log10 (energy / *early) : noWindowDb; };

    // Down the decay to where it breaks off (at the end of the file, at the
    // latest); the drops count until it has fallen far enough.
    for (auto k = early + 1; k != energies.end(); ++k)
    {
        const auto before = levelDb (*(k - 1)), drop = before - levelDb (*k);
        if (before > -requiredFallDb && drop > decay.largestDropDb)
        {
            decay.largestDropDb = drop;
            decay.largestDropSeconds = static_cast<double> ((k - energies.begin()) * window) / rate;
        }
        if (drop > largestAllowedDropDb)
            break;
        decay.fallDb = std::max (decay.fallDb, -levelDb (*k));
    }

    for (long start = render.tailSamples; start < static_cast<long> (e.size()); start += window)
        decay.afterTailDb = std::max (decay.afterTailDb, levelDb (windowEnergy (start)));
    const auto lastSounding =
        std::find_if (e.rbegin(), e.rend(), [] (double x) { return x > 0.0; }).base() - e.begin();
    decay.lastSoundSeconds = static_cast<double> (lastSounding) / rate;
    return decay;
}

class HostDecay : public ::testing::TestWithParam<int>
{
};

std::string roomName (const ::testing::TestParamInfo<int>& room)
{
    return roomNames[room.param];
}
} // namespace

TEST_P (HostDecay, FallsNinetyDecibelsWithoutBreakingOffAndIsSilentAfterTheTail)
{
    const auto render = renderImpulse (GetParam());
    ASSERT_GT (render.tailSamples, 0);
    const auto decay = analyse (render);

    std::printf (
        "%-13s early %6.1f dBFS, fell %5.1f dB before breaking off, largest window drop %5.1f dB "
        "(%.2f s); after the tail (%.3f s) at most %.1f dB, last non-zero sample at %.3f s of %.3f s\n",
        roomNames[GetParam()], decay.earlyDbfs, decay.fallDb, decay.largestDropDb, decay.largestDropSeconds,
        static_cast<double> (render.tailSamples) / rate, decay.afterTailDb, decay.lastSoundSeconds,
        static_cast<double> (render.energy.size()) / rate);

    EXPECT_GE (decay.fallDb, requiredFallDb) << "dB below the early level before the decay breaks off";
    EXPECT_LE (decay.largestDropDb, largestAllowedDropDb)
        << "dB from one window to the next at " << decay.largestDropSeconds << " s";
    EXPECT_LE (decay.afterTailDb, silenceDb) << "dB below the early level after the reported tail";
}

INSTANTIATE_TEST_SUITE_P (Rooms, HostDecay, ::testing::Range (0, 7), roomName);
