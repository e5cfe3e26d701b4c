#include "HostTestSupport.h"
#include "StressSupport.h"

#include <PluginInstance.h>

#include <pluginterfaces/vst/vstspeaker.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace Steinberg;

namespace
{
// Below -120 dB: what is left of the reverb once its tail has rung out.
constexpr float silence = 1.0e-6f;

Vst::SpeakerArrangement arrangementFor (int channels)
{
    return channels == 1 ? Vst::SpeakerArr::kMono : Vst::SpeakerArr::kStereo;
}

// Mono and stereo, each with its own stream of random numbers from the run's seed.
class HostStress : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        random.seed (stresstest::seed() + static_cast<unsigned> (channels()));
        ASSERT_EQ (plugin.setBusArrangements (arrangementFor (channels()), arrangementFor (channels())),
                   kResultTrue);
    }

    int channels() const { return GetParam(); }

    template <typename Range> auto pick (const Range& range)
    {
        return range[std::uniform_int_distribution<std::size_t> (0, range.size() - 1) (random)];
    }

    std::mt19937 random;
    vst3host::PluginInstance plugin{hosttest::bundle()};
    stresstest::RandomHost host{plugin, random, channels()};
};

std::string layoutName (const ::testing::TestParamInfo<int>& info)
{
    return info.param == 1 ? "Mono" : "Stereo";
}
} // namespace

// Every session runs at a new rate and block size, the way a user switches
// audio devices; the reverb must stay finite throughout and ring out to silence.
TEST_P (HostStress, SessionsAtEveryRateStayFiniteAndRingOut)
{
    const auto sessions = 6 * stresstest::scale();

    for (int session = 0; session < sessions; ++session)
    {
        // The extremes are always among the rates visited.
        const auto rate =
            session == 0 ? stresstest::sampleRates.front()
                         : (session == 1 ? stresstest::sampleRates.back() : pick (stresstest::sampleRates));
        host.start (rate, pick (stresstest::maxBlockSizes));

        // About half a second of audio, in at least 40 and at most 2000 blocks.
        const auto blocks = std::clamp (static_cast<int> (rate * 0.5 / host.maxBlockSize()), 40, 2000);
        const auto fault = host.runBlocks (blocks);
        ASSERT_TRUE (fault.empty()) << "session " << session << ": " << fault;

        const auto peak = host.peakAfterTail();
        EXPECT_LE (peak, silence) << "session " << session << " at " << rate << " Hz, max block "
                                  << host.maxBlockSize() << ", tail " << plugin.tailSamples() << " samples";
        host.stop();
    }
}

// Between blocks a host may deactivate and reactivate, change the processing
// set-up (even, against the rules, while active), stop and restart processing,
// and save or restore the state.
TEST_P (HostStress, ActivationSetupAndStateChangesBetweenBlocks)
{
    host.start (48000.0, 512);
    const auto defaults = plugin.componentState();
    std::vector<std::vector<std::uint8_t>> saved{defaults};
    const auto steps = 150 * stresstest::scale();

    for (int step = 0; step < steps; ++step)
    {
        const auto fault = host.runBlocks (std::uniform_int_distribution<int> (1, 6) (random));
        ASSERT_TRUE (fault.empty()) << "step " << step << ": " << fault;

        switch (std::uniform_int_distribution<int> (0, 5) (random))
        {
            case 0:
                host.stop();
                host.start (pick (stresstest::sampleRates), pick (stresstest::maxBlockSizes));
                break;
            case 1:
                // Some hosts announce a new set-up without deactivating first.
                ASSERT_EQ (plugin.setupProcessing (host.sampleRate(), host.maxBlockSize()), kResultTrue);
                break;
            case 2:
                ASSERT_EQ (plugin.setProcessing (false), kResultTrue);
                ASSERT_EQ (plugin.setProcessing (true), kResultTrue);
                break;
            case 3:
                saved.push_back (plugin.componentState());
                break;
            case 4:
                ASSERT_EQ (plugin.restoreState (pick (saved)), kResultTrue);
                break;
            default:
                break;
        }
    }

    // After all of it the state still round-trips exactly.
    host.stop();
    ASSERT_EQ (plugin.restoreState (defaults), kResultTrue);
    EXPECT_EQ (plugin.componentState(), defaults);
}

// Hosts save and restore projects from their main thread while the audio
// thread keeps processing; neither may disturb the other.
TEST_P (HostStress, StateSavedAndRestoredFromAnotherThreadWhileProcessing)
{
    host.start (48000.0, 256);
    const auto defaults = plugin.componentState();
    ASSERT_TRUE (host.runBlocks (200).empty());
    const auto moved = plugin.componentState();

    std::atomic<bool> stop{false};
    std::string audioFault;
    std::thread audio (
        [&]
        {
            while (! stop && audioFault.empty())
                audioFault = host.runBlocks (8);
        });

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (2 * stresstest::scale());
    int restores = 0;
    while (std::chrono::steady_clock::now() < deadline)
    {
        const auto current = plugin.componentState();
        EXPECT_FALSE (current.empty());
        EXPECT_EQ (plugin.restoreState (restores % 3 == 0 ? defaults : (restores % 3 == 1 ? moved : current)),
                   kResultTrue);
        ++restores;
    }

    stop = true;
    audio.join();
    EXPECT_TRUE (audioFault.empty()) << audioFault;
    EXPECT_GT (restores, 10);

    host.stop();
    ASSERT_EQ (plugin.restoreState (moved), kResultTrue);
    EXPECT_EQ (plugin.componentState(), moved);
}

INSTANTIATE_TEST_SUITE_P (Layouts, HostStress, ::testing::Values (1, 2), layoutName);
