#include <gtest/gtest.h>

#include "NoiseSignal.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "ProcessorSetup.h"

#include <functional>
#include <string>

// An effect whose input has long been silent sleeps: it convolves nothing and
// plays silence. What it plays, asleep, waking and after, is to the bit what
// the same effect plays with sleeping switched off, whatever wakes it and
// wherever in a block that falls.

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

struct Effect
{
    Effect (int channels, bool sleeps)
    {
        processortest::prepareInAndOut (processor, channels, rate, blockSize);
        processor.setSleepsWhenSilent (sleeps);
    }

    void set (const char* id, float plain) { processortest::setPlain (processor, id, plain); }

    TessalumenAudioProcessor processor;
};

// Something that happens while the effect sleeps, at a sample of the render.
struct Event
{
    int at;
    std::function<void (Effect&)> apply; // may be empty
};

struct SleepCase
{
    const char* name;
    int channels;
    Event event;
};

// One second of noise, twelve of silence, then, mid-block, noise again; the
// event comes in the silence or with the noise's return. Renders every
// sample and notes whether the effect slept before the event and whether it
// is awake at the end.
struct Render
{
    std::vector<std::vector<float>> out;
    bool sleptBefore = false, awakeAfter = false;
};

Render render (const SleepCase& c, bool sleeps)
{
    Effect effect (c.channels, sleeps);
    const auto length = (int) (16.0 * rate);
    const auto resume = (int) (13.0 * rate) + 173;
    std::vector<std::vector<float>> signal;
    for (int ch = 0; ch < c.channels; ++ch)
    {
        auto noise = noiseSamples ((size_t) length, 7u + (unsigned) ch, 0.5f);
        for (int i = (int) rate; i < resume; ++i)
            noise[(size_t) i] = 0.0f;
        signal.push_back (std::move (noise));
    }

    Render result;
    result.out = signal;
    juce::MidiBuffer midi;
    bool bypassed = false;
    for (int start = 0; start < length; start += blockSize)
    {
        if (c.event.apply && start <= c.event.at && c.event.at < start + blockSize)
        {
            result.sleptBefore = effect.processor.isAsleep();
            c.event.apply (effect);
            bypassed = c.event.at < resume && std::string (c.name).find ("Bypass") != std::string::npos;
        }
        if (bypassed && start >= c.event.at + (int) (0.5 * rate))
            bypassed = false;
        if (start <= resume && resume < start + blockSize && ! c.event.apply)
            result.sleptBefore = effect.processor.isAsleep();
        std::vector<float*> pointers;
        for (auto& channel : result.out)
            pointers.push_back (channel.data() + start);
        juce::AudioBuffer<float> block (pointers.data(), c.channels, std::min (blockSize, length - start));
        if (bypassed)
            effect.processor.processBlockBypassed (block, midi);
        else
            effect.processor.processBlock (block, midi);
    }
    result.awakeAfter = ! effect.processor.isAsleep();
    return result;
}

const int inSilence = (int) (12.0 * rate) + 301;

const SleepCase sleepCases[] = {
    {"WokenByTheInput", 2, {0, {}}},
    {"WokenByTheInputInMono", 1, {0, {}}},
    {"WokenByTheMix", 2, {inSilence, [] (Effect& e) { e.set (ParameterIds::wetDry, 80.0f); }}},
    {"WokenByThePreDelay", 2, {inSilence, [] (Effect& e) { e.set (ParameterIds::preDelay, 60.0f); }}},
    {"WokenByTheShelf", 2, {inSilence, [] (Effect& e) { e.set (ParameterIds::filterGain, -9.0f); }}},
    {"WokenByTheRoom", 2, {inSilence, [] (Effect& e) { e.set (ParameterIds::reverbType, 4.0f); }}},
    {"WokenByTheBypass", 2, {inSilence, [] (Effect&) {}}},
};

std::string caseName (const ::testing::TestParamInfo<SleepCase>& info)
{
    return info.param.name;
}

struct Sleep : ::testing::TestWithParam<SleepCase>
{
};
} // namespace

TEST_P (Sleep, SoundsToTheBitAsTheEffectAwake)
{
    const auto& c = GetParam();
    const auto asleep = render (c, true);
    const auto awake = render (c, false);
    EXPECT_TRUE (asleep.sleptBefore) << "asleep before it woke";
    EXPECT_FALSE (awake.sleptBefore);
    EXPECT_TRUE (asleep.awakeAfter) << "awake with the noise back";
    for (size_t ch = 0; ch < awake.out.size(); ++ch)
        for (size_t i = 0; i < awake.out[ch].size(); ++i)
            ASSERT_EQ (asleep.out[ch][i], awake.out[ch][i]) << "channel " << ch << ", sample " << i;
}

INSTANTIATE_TEST_SUITE_P (Effect, Sleep, ::testing::ValuesIn (sleepCases), caseName);
