/*
 * Checks, through the host, how the built plug-in handles buses and sample formats. It must expose
 * one stereo main audio bus each way and no event buses, and process only 32-bit samples. It must
 * report a tail but no latency, and accept only mono-to-mono or stereo-to-stereo layouts. The
 * fixture builds a fresh instance for every test, so a layout set in one test never carries into
 * another.
 */
#include "HostTestSupport.h"

#include <PluginInstance.h>

#include <pluginterfaces/vst/vstspeaker.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace Steinberg;
namespace SpeakerArr = Steinberg::Vst::SpeakerArr;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

class HostBuses : public ::testing::Test
{
protected:
    vst3host::PluginInstance plugin{hosttest::bundle()};
};
} // namespace

TEST_F (HostBuses, OneStereoMainAudioBusEachWayAndNoEventBuses)
{
    ASSERT_EQ (plugin.busCount (Vst::kAudio, Vst::kInput), 1);
    ASSERT_EQ (plugin.busCount (Vst::kAudio, Vst::kOutput), 1);
    EXPECT_EQ (plugin.busCount (Vst::kEvent, Vst::kInput), 0);
    EXPECT_EQ (plugin.busCount (Vst::kEvent, Vst::kOutput), 0);

    const auto input = plugin.bus (Vst::kAudio, Vst::kInput, 0);
    const auto output = plugin.bus (Vst::kAudio, Vst::kOutput, 0);
    // ASSERT rather than EXPECT, so the dereferences below never touch an empty result.
    ASSERT_TRUE (input && output);

    EXPECT_EQ (input->name, "Input");
    EXPECT_EQ (output->name, "Output");
    EXPECT_EQ (input->channelCount, 2);
    EXPECT_EQ (output->channelCount, 2);
    EXPECT_EQ (input->busType, Vst::kMain);
    EXPECT_EQ (output->busType, Vst::kMain);
    // Only the default-active bit is tested; other flag bits may be set.
    EXPECT_NE (input->flags & Vst::BusInfo::kDefaultActive, 0u);
    EXPECT_NE (output->flags & Vst::BusInfo::kDefaultActive, 0u);

    EXPECT_EQ (plugin.busArrangement (Vst::kInput, 0), SpeakerArr::kStereo);
    EXPECT_EQ (plugin.busArrangement (Vst::kOutput, 0), SpeakerArr::kStereo);
}

TEST_F (HostBuses, ProcessesThirtyTwoBitSamplesOnly)
{
    EXPECT_EQ (plugin.canProcessSampleSize (Vst::kSample32), kResultTrue);
    EXPECT_EQ (plugin.canProcessSampleSize (Vst::kSample64), kResultFalse);
}

TEST_F (HostBuses, ReportsItsTailAndNoLatency)
{
    // setupProcessing comes first because the expected tail is a time multiplied by this sample
    // rate.
    ASSERT_EQ (plugin.setupProcessing (sampleRate, blockSize), kResultOk);

    // The longest room as long as it sounds plus the longest pre-delay
    // (100 ms), so hosts let the reverb ring out.
    const auto expectedTailSeconds = hosttest::longestSoundingResponseSeconds() + 0.1;
    // If the longest response were 3 s, then 3.1 s at 48 kHz would round to 148800 samples.
    EXPECT_EQ (plugin.tailSamples(), static_cast<uint32> (std::lround (expectedTailSeconds * sampleRate)));
    EXPECT_EQ (plugin.latencySamples(), 0u);
}

TEST_F (HostBuses, AcceptsMonoAndStereoWithEqualCountsOnly)
{
    struct Case
    {
        const char* name;
        Vst::SpeakerArrangement input;
        Vst::SpeakerArrangement output;
        tresult expected;
    };

    // Only equal mono or stereo pairs pass; mismatched channel counts and the 5.1 and quad layouts
    // must be refused.
    const Case cases[] = {
        {"mono to mono", SpeakerArr::kMono, SpeakerArr::kMono, kResultTrue},
        {"stereo to stereo", SpeakerArr::kStereo, SpeakerArr::kStereo, kResultTrue},
        {"stereo to mono", SpeakerArr::kStereo, SpeakerArr::kMono, kResultFalse},
        {"mono to stereo", SpeakerArr::kMono, SpeakerArr::kStereo, kResultFalse},
        {"5.1", SpeakerArr::k51, SpeakerArr::k51, kResultFalse},
        {"quad", SpeakerArr::k40Music, SpeakerArr::k40Music, kResultFalse},
    };

    // The streamed name labels which case failed.
    for (const auto& c : cases)
        EXPECT_EQ (plugin.setBusArrangements (c.input, c.output), c.expected) << c.name;
}

TEST_F (HostBuses, AnAcceptedMonoLayoutShowsInTheBuses)
{
    // ASSERT stops the test if mono is refused, since the bus checks below would then say nothing.
    ASSERT_EQ (plugin.setBusArrangements (SpeakerArr::kMono, SpeakerArr::kMono), kResultTrue);

    EXPECT_EQ (plugin.busArrangement (Vst::kInput, 0), SpeakerArr::kMono);
    EXPECT_EQ (plugin.busArrangement (Vst::kOutput, 0), SpeakerArr::kMono);
    // The channel count must follow the arrangement: mono gives one channel on each bus.
    EXPECT_EQ (plugin.bus (Vst::kAudio, Vst::kInput, 0)->channelCount, 1);
    EXPECT_EQ (plugin.bus (Vst::kAudio, Vst::kOutput, 0)->channelCount, 1);
}

TEST_F (HostBuses, ARefusedLayoutLeavesTheStereoDefault)
{
    // A refused request must leave the earlier layout in place rather than partly applied.
    ASSERT_EQ (plugin.setBusArrangements (SpeakerArr::k51, SpeakerArr::k51), kResultFalse);

    EXPECT_EQ (plugin.busArrangement (Vst::kInput, 0), SpeakerArr::kStereo);
    EXPECT_EQ (plugin.busArrangement (Vst::kOutput, 0), SpeakerArr::kStereo);
}
