/*
 * Runs the built effect through vst3host once with mono and once with stereo buses, checking that
 * the bypass passes the input through unchanged while parameters change at offsets inside blocks,
 * that output is finite when the effect is wet, and that the last of several changes in one block
 * is what the saved state holds. The fixture's SetUp sets both buses to the same arrangement and
 * starts processing at 48 kHz in 512-sample blocks before each test body runs.
 */
#include "HostTestSupport.h"

#include <PluginInstance.h>

#include <pluginterfaces/vst/vstspeaker.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace Steinberg;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Compares sample for sample with exact float equality; a differing channel count is a mismatch.
bool sameSamples (const vst3host::AudioBuffer& a, const vst3host::AudioBuffer& b)
{
    if (a.numChannels() != b.numChannels())
        return false;

    for (int c = 0; c < a.numChannels(); ++c)
        if (! std::ranges::equal (a.channel (c), b.channel (c)))
            return false;

    return true;
}

// Fails on any NaN or infinity in any channel.
bool allFinite (const vst3host::AudioBuffer& buffer)
{
    for (int c = 0; c < buffer.numChannels(); ++c)
        if (! std::ranges::all_of (buffer.channel (c), [] (float s) { return std::isfinite (s); }))
            return false;

    return true;
}

// Runs the effect with one, then two channels on each bus.
class HostProcessing : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        const auto arrangement = channels() == 1 ? Vst::SpeakerArr::kMono : Vst::SpeakerArr::kStereo;
        // An ASSERT in SetUp ends the test before the body runs if the host refuses the layout.
        ASSERT_EQ (plugin.setBusArrangements (arrangement, arrangement), kResultTrue);
        plugin.startProcessing (sampleRate, blockSize);
    }

    int channels() const { return GetParam(); }

    vst3host::PluginInstance plugin{hosttest::bundle()};
    vst3host::ParameterChanges changes;
};

std::string channelName (const ::testing::TestParamInfo<int>& info)
{
    // Only 1 and 2 are instantiated, so every other value would also be named Stereo.
    return info.param == 1 ? "Mono" : "Stereo";
}
} // namespace

// Full wet, so that the effect, were it not bypassed, would change the signal.
TEST_P (HostProcessing, BypassPassesTheInputThroughWhileParametersChangeWithinBlocks)
{
    changes.add (hosttest::bypassNumber, 0, 1.0);
    changes.add (hosttest::parameterNumber ("wetDry"), 0, 1.0);
    // Offsets 123 and 300 fall inside the 512-sample block, so changes land mid-block while the
    // bypass is on.
    changes.add (hosttest::parameterNumber ("preDelay"), 123, 0.6);
    changes.add (hosttest::parameterNumber ("filterGain"), 300, 0.9);

    for (unsigned block = 0; block < 4; ++block)
    {
        auto input = hosttest::testSignal (channels(), blockSize, block + 1);
        vst3host::AudioBuffer output (channels(), blockSize);

        ASSERT_EQ (plugin.process (input, output, blockSize, &changes), kResultOk) << "block " << block;
        // The bypassed output must match the input bit for bit, not merely closely.
        EXPECT_TRUE (sameSamples (output, input)) << "block " << block;

        // Clearing first keeps the previous block's changes from being sent again; offset 511 is
        // the block's last sample.
        changes.clear();
        changes.add (hosttest::parameterNumber ("reverbType"), 511, block / 6.0);
        changes.add (hosttest::parameterNumber ("lowCut"), 17, 0.1 * block);
    }
}

TEST_P (HostProcessing, ProducesFiniteOutputWhenNotBypassed)
{
    changes.add (hosttest::parameterNumber ("wetDry"), 64, 1.0);

    for (unsigned block = 0; block < 4; ++block)
    {
        auto input = hosttest::testSignal (channels(), blockSize, block + 7);
        vst3host::AudioBuffer output (channels(), blockSize);

        ASSERT_EQ (plugin.process (input, output, blockSize, &changes), kResultOk);
        EXPECT_TRUE (allFinite (output));
        changes.clear();
    }
}

// The processor takes the block's last value of each parameter; the saved
// state shows what it took. (A VST3 host tells the controller of automation
// itself, so the controller is no witness here.)
TEST_P (HostProcessing, TheLastChangeInABlockIsTheValueThatIsSaved)
{
    const auto filterGain = hosttest::parameterNumber ("filterGain");
    changes.add (filterGain, 10, 0.9);
    changes.add (filterGain, 400, 0.25);

    auto input = hosttest::testSignal (channels(), blockSize);
    // The same buffer serves as input and output, so the block is processed in place.
    ASSERT_EQ (plugin.process (input, input, blockSize, &changes), kResultOk);

    const auto state = plugin.componentState();
    const std::string text (state.begin(), state.end());
    // The later change wins: 0.25 over the -12 to 12 dB range gives -6.0, where the earlier 0.9
    // would give 9.6.
    EXPECT_NE (text.find (R"(<PARAM id="filterGain" value="-6.0"/>)"), std::string::npos) << text.c_str();
}

INSTANTIATE_TEST_SUITE_P (Layouts, HostProcessing, ::testing::Values (1, 2), channelName);
