#include "HostTestSupport.h"

#include <PluginInstance.h>

#include <pluginterfaces/vst/vstspeaker.h>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

using namespace Steinberg;

// Every parameter and the host's bypass, stepped across its whole range
// between two blocks while a 440 Hz tone plays through the built bundle, as a
// double-click to default, a preset change or stepped automation does: the
// output around the change holds no click (no energy above 4 kHz within 65 dB
// of the signal there), and once the change has run its course the output is
// what it is when the parameter was at its new value all along.

namespace
{
constexpr double rate = 48000.0;
// 1.6 s: the reverb of the tone has built up far enough that its share above
// 4 kHz stays below the 80 dB floor of the measurement (checked below).
constexpr int changeAt = 76800;

// Long enough for any room to ring out, for its longest partitions to play
// what they hold and for a glide to end.
double ringingSeconds()
{
    return hosttest::longestSoundingResponseSeconds() + 0.8;
}

struct Setting
{
    const char* id; // nullptr: the host's bypass
    double normalised;
};

struct ChangeCase
{
    const char* name;
    std::vector<Setting> settings; // from the first block on
    Setting change;                // at changeAt
    double settleSeconds;          // after the change, until the output is the target's
    double tolerance;              // for that comparison; the filters' states need a little, on
                                   // the level of a long room's output
};

const ChangeCase changeCases[] = {
    {"WetDry", {{"wetDry", 0.0}}, {"wetDry", 1.0}, 0.05, 0.0},
    {"FilterGain", {{"wetDry", 1.0}, {"filterGain", 0.0}}, {"filterGain", 1.0}, 0.5, 3e-6},
    {"FilterFreq",
     {{"wetDry", 1.0}, {"filterGain", 1.0}, {"filterFreq", 0.0}},
     {"filterFreq", 1.0},
     0.5,
     3e-6},
    {"LowCut", {{"wetDry", 1.0}, {"lowCut", 0.0}}, {"lowCut", 1.0}, 0.5, 3e-6},
    // At the default mix, the pre-delay's own glide: the signal the room
    // hears in the glide is heard for as long as the room rings (at most the
    // longest room) and its longest partitions hold it (the glide, plus up to
    // 0.6 s). The low
    // cut and the shelf after the room hear it too: their states come back
    // together to within rounding, not always to the bit (a build with other
    // code generation kept 5e-6 apart), while a glide that ended a sample's
    // fraction off its target would leave the tone's whole reverb apart.
    {"PreDelay", {{"wetDry", 0.33}, {"preDelay", 0.0}}, {"preDelay", 1.0}, ringingSeconds(), 1e-5},
    // The same step heard through the room alone, where nothing dry covers it.
    {"PreDelayWet", {{"wetDry", 1.0}, {"preDelay", 0.0}}, {"preDelay", 1.0}, ringingSeconds(), 1e-5},
    // San Francisco rings out to its end; Catedral's response to the faded-in
    // input lasts as long as Catedral. Its partitions are timed from the
    // moment it came in, not from the start, so the two renders round
    // differently, by up to a few parts in 10^5 of its loud, long output.
    {"ReverbType", {{"wetDry", 1.0}, {"reverbType", 0.0}}, {"reverbType", 2.0 / 6.0}, ringingSeconds(), 3e-5},
    {"IntoBypass", {{"wetDry", 0.5}}, {nullptr, 1.0}, 0.05, 0.0},
};

std::vector<float> tone (int numSamples)
{
    std::vector<float> x ((size_t) numSamples);
    for (int i = 0; i < numSamples; ++i)
        x[(size_t) i] = (float) (0.5 * std::sin (2.0 * std::numbers::pi * 440.0 * i / rate));
    return x;
}

Vst::ParamID numberOf (const Setting& s)
{
    return s.id == nullptr ? hosttest::bypassNumber : hosttest::parameterNumber (s.id);
}

// Renders the input in stereo through a new instance in blocks of the given
// size; `change`, when given, is applied in the block that starts at changeAt.
std::vector<float> render (const std::vector<Setting>& settings, const std::optional<Setting>& change,
                           int blockSize, const std::vector<float>& input)
{
    vst3host::PluginInstance plugin (hosttest::bundle());
    EXPECT_EQ (plugin.setBusArrangements (Vst::SpeakerArr::kStereo, Vst::SpeakerArr::kStereo), kResultTrue);
    plugin.startProcessing (rate, blockSize);

    const auto numSamples = (int) input.size();
    std::vector<float> out ((size_t) numSamples);
    vst3host::AudioBuffer in (2, blockSize), result (2, blockSize);
    vst3host::ParameterChanges changes;
    for (const auto& s : settings)
        changes.add (numberOf (s), 0, s.normalised);

    for (int start = 0; start < numSamples; start += blockSize)
    {
        if (change && start == changeAt)
            changes.add (numberOf (*change), 0, change->normalised);
        for (int c = 0; c < 2; ++c)
            std::copy_n (input.begin() + start, blockSize, in.channel (c).begin());
        EXPECT_EQ (plugin.process (in, result, blockSize, &changes), kResultOk);
        changes.clear();
        std::copy_n (result.channel (0).begin(), blockSize, out.begin() + start);
    }
    return out;
}

// The share of a 20 ms stretch's energy above 4 kHz, in dB, through a
// Blackman-Harris window (its side lobes lie 92 dB down, below what is
// measured) and a direct DFT.
double highFrequencyShareDb (const std::vector<float>& y, int start)
{
    const int n = (int) (0.02 * rate);
    std::vector<double> windowed ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        const auto phase = 2.0 * std::numbers::pi * i / (n - 1);
        const auto w = 0.35875 - 0.48829 * std::cos (phase) + 0.14128 * std::cos (2 * phase) -
                       0.01168 * std::cos (3 * phase);
        windowed[(size_t) i] = w * y[(size_t) (start + i)];
    }

    double high = 0.0, all = 0.0;
    for (int k = 1; k < n / 2; ++k)
    {
        std::complex<double> bin;
        const auto step = std::polar (1.0, -2.0 * std::numbers::pi * k / n);
        std::complex<double> rotation = 1.0;
        for (int i = 0; i < n; ++i, rotation *= step)
            bin += windowed[(size_t) i] * rotation;
        const auto energy = std::norm (bin);
        all += energy;
        if (k * rate / n >= 4000.0)
            high += energy;
    }
    return 10.0 * std::log10 (high / all);
}

// The worst share over 20 ms windows from one ending at the change to ones
// 50 ms after it, 2.5 ms apart.
double worstAroundChange (const std::vector<float>& y)
{
    const auto window = (int) (0.02 * rate);
    double worst = -200.0;
    for (auto start = changeAt - window; start <= changeAt + (int) (0.05 * rate); start += 120)
        worst = std::max (worst, highFrequencyShareDb (y, start));
    return worst;
}

class SmoothChange : public ::testing::TestWithParam<std::tuple<ChangeCase, int>>
{
};

std::string caseName (const ::testing::TestParamInfo<std::tuple<ChangeCase, int>>& info)
{
    return std::string (std::get<0> (info.param).name) + "At" + std::to_string (std::get<1> (info.param));
}
} // namespace

TEST_P (SmoothChange, HasNoClickAndEndsWhereTheTargetIs)
{
    const auto& [c, blockSize] = GetParam();
    const auto settle = (int) (c.settleSeconds * rate);
    const auto length = changeAt + settle + (int) (0.1 * rate) + blockSize;
    const auto numSamples = length / blockSize * blockSize;
    const auto input = tone (numSamples);
    const auto changed = render (c.settings, c.change, blockSize, input);

    const auto window = (int) (0.02 * rate);
    const auto worst = worstAroundChange (changed);
    EXPECT_LT (worst, -65.0) << "dB above 4 kHz around the change";
    std::printf ("%s, blocks of %d: %.1f dB above 4 kHz around the change\n", c.name, blockSize, worst);
    EXPECT_LT (highFrequencyShareDb (changed, changeAt - 3 * window), -80.0) << "the measurement's own floor";

    // The same render with the parameter at its new value from the start.
    auto atTarget = c.settings;
    atTarget.push_back (c.change);
    const auto target = render (atTarget, std::nullopt, blockSize, input);
    float largest = 0.0f;
    for (auto i = changeAt + settle; i < numSamples; ++i)
        largest = std::max (largest, std::abs (changed[(size_t) i] - target[(size_t) i]));
    EXPECT_LE (largest, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P (Parameters, SmoothChange,
                          ::testing::Combine (::testing::ValuesIn (changeCases), ::testing::Values (64, 512)),
                          caseName);

// Out of the bypass the effect fades back in from the input and starts from a
// cleared history, its chain hearing the input fade in over 30 ms (a raised
// cosine): once the output's fade is over it sounds exactly as a new instance
// that started where the bypass ended with its input faded in the same way.
// The wet path is linear, so that instance is a fresh one at 100 % wet fed
// the faded input, mixed half and half with the input as the effect mixes.
TEST (SmoothChange, OutOfBypassFadesInFromACleanStart)
{
    const auto fadeLength = (size_t) std::lround (0.03 * rate);
    for (const int blockSize : {64, 512})
    {
        SCOPED_TRACE (blockSize);
        const auto after = tone ((int) (0.5 * rate) / blockSize * blockSize);
        auto input = tone (changeAt);
        input.insert (input.end(), after.begin(), after.end());
        const auto resumed =
            render ({{"wetDry", 0.5}, {nullptr, 1.0}}, Setting{nullptr, 0.0}, blockSize, input);

        const auto worst = worstAroundChange (resumed);
        EXPECT_LT (worst, -65.0);
        std::printf ("OutOfBypass, blocks of %d: %.1f dB above 4 kHz around the change\n", blockSize, worst);

        auto fadedIn = after;
        for (size_t i = 0; i < fadeLength; ++i)
            fadedIn[i] *= (float) (0.5 - 0.5 * std::cos (std::numbers::pi * (double) (i + 1) /
                                                         (double) (fadeLength + 1)));
        const auto wet = render ({{"wetDry", 1.0}}, std::nullopt, blockSize, fadedIn);
        const auto outputFade = (size_t) (0.02 * rate) + 1;
        for (size_t i = outputFade; i < after.size(); ++i)
            ASSERT_EQ (resumed[(size_t) changeAt + i], 0.5f * wet[i] + 0.5f * after[i]) << i;
    }
}
