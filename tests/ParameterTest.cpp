/*
 * Checks the processor's parameter layout against tables: IDs, names, defaults, ranges, and how
 * normalised host values map to the plain values the engine reads and to text. Each test goes
 * through the fixture, which looks parameters up by ID both as host-facing parameters and as raw
 * plain values. The expected table is in the order the processor must list its parameters.
 */
#include <gtest/gtest.h>

#include "ParameterIds.h"
#include "PluginProcessor.h"

namespace
{
// Google Test builds a fresh fixture for each test, so values set in one test do not carry over to
// the next.
struct ParameterFixture : ::testing::Test
{
    TessalumenAudioProcessor processor;
    // This reference is bound during member initialisation, so it must stay declared after the
    // processor it refers to.
    juce::AudioProcessorValueTreeState& state = processor.getParameterState();

    juce::RangedAudioParameter& param (const char* id) { return *state.getParameter (id); }
    // The plain value the engine reads, loaded from the parameter's atomic rather than converted
    // from the host's normalised value.
    float raw (const char* id) { return state.getRawParameterValue (id)->load(); }
};

struct Expected
{
    const char* id;
    const char* name;
    float plainDefault;
    // (plainDefault - start) / (end - start) over the range; for lowCut, (80 - 20) / (300 - 20) =
    // 60 / 280.
    float normalisedDefault;
    // The decimals differ by parameter: two for the frequencies and gain, one for pre-delay, none
    // for wet/dry.
    const char* defaultText;
};

// Index i here is compared with the processor's i-th parameter, so the order is part of what is
// tested.
const Expected expectedParameters[] = {
    {"preDelay", "PreDelay", 10.0f, 0.1f, "10.0"},
    {"lowCut", "LowCut", 80.0f, 60.0f / 280.0f, "80.00"},
    {"filterFreq", "Filter Frequency", 5000.0f, 4000.0f / 19000.0f, "5000.00"},
    {"filterGain", "Filter Gain", 0.0f, 0.5f, "0.00"},
    {"wetDry", "WetDry", 33.0f, 0.33f, "33"},
    {"reverbType", "Reverb Type", 0.0f, 0.0f, "San Francisco"},
};
} // namespace

TEST_F (ParameterFixture, ListsTheSixParametersInOrderWithTheirDefaults)
{
    const auto& params = processor.getParameters();
    // Asserting the count first keeps the loop below from indexing past either list.
    ASSERT_EQ (params.size(), 6);

    for (int i = 0; i < 6; ++i)
    {
        const auto& e = expectedParameters[i];
        SCOPED_TRACE (e.id);
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), e.id);
        EXPECT_EQ (p->getVersionHint(), 1);
        EXPECT_EQ (p->getName (100), e.name);
        EXPECT_EQ (p->getLabel(), "");
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_FALSE (p->isMetaParameter());
        EXPECT_FLOAT_EQ (raw (e.id), e.plainDefault);
        EXPECT_NEAR (p->getDefaultValue(), e.normalisedDefault, 1e-6);
        // The current value matching the default shows that nothing has moved the parameter since
        // construction.
        EXPECT_NEAR (p->getValue(), e.normalisedDefault, 1e-6);
        EXPECT_EQ (p->getCurrentValueAsText(), e.defaultText);
    }
}

TEST_F (ParameterFixture, RangesMatchTheirIntervalsAndSkews)
{
    struct Range
    {
        const char* id;
        float start, end, interval;
    };
    for (const auto& r : {Range{"preDelay", 0, 100, 0.5f}, Range{"lowCut", 20, 300, 0.01f},
                          Range{"filterFreq", 1000, 20000, 0.01f}, Range{"filterGain", -12, 12, 0.01f},
                          Range{"wetDry", 0, 100, 1}, Range{"reverbType", 0, 6, 1}})
    {
        SCOPED_TRACE (r.id);
        const auto& range = param (r.id).getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, r.start);
        EXPECT_FLOAT_EQ (range.end, r.end);
        EXPECT_FLOAT_EQ (range.interval, r.interval);
        EXPECT_FLOAT_EQ (range.skew, 1.0f);
        EXPECT_FALSE (range.symmetricSkew);
    }
}

// A host writes normalised values; the engine reads snapped, clamped plain values.
TEST_F (ParameterFixture, HostValuesAreSnappedAndClamped)
{
    struct Case
    {
        const char* id;
        float normalised;
        float plain;
    };
    // Each normalised value is mapped to start + (end - start) * value, then snapped to the
    // interval and clamped to the range.
    const Case cases[] = {
        {"preDelay", 0.1026f, 10.5f},        // 10.26 ms snaps to the 0.5 ms grid
        {"wetDry", 0.334f, 33.0f},           // 33.4 % snaps to whole percent
        {"filterGain", 1.7f, 12.0f},         // above the range
        {"filterGain", -0.4f, -12.0f},       // below the range
        {"lowCut", 2.0f, 300.0f},            //
        {"lowCut", -1.0f, 20.0f},            //
        {"lowCut", 0.5f, 160.0f},            // linear, no skew
        {"filterFreq", 0.123456f, 3345.66f}, // 1000 + 19000 * 0.123456 = 3345.664 snaps to 0.01
        {"reverbType", 1.0f, 6.0f},          // "Santo Domingo"
        {"reverbType", 0.5f, 3.0f},          // "Compania"
        {"reverbType", 0.2f, 1.0f},          // 1.2 rounds to "Basilica"
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " at " + juce::String (c.normalised));
        param (c.id).setValueNotifyingHost (c.normalised);
        // The tolerance absorbs float rounding in snapped values such as 3345.66, which a float
        // cannot hold exactly.
        EXPECT_NEAR (raw (c.id), c.plain, 1e-3);
    }
}

TEST_F (ParameterFixture, ChoiceTextsConvertBothWays)
{
    auto& type = param (ParameterIds::reverbType);
    const auto names = reverbTypeNames();
    for (int i = 0; i < names.size(); ++i)
    {
        // Both directions go through the normalised value: index to name, then name back to the
        // same index.
        EXPECT_EQ (type.getText (type.convertTo0to1 ((float) i), 100), names[i]);
        EXPECT_FLOAT_EQ (type.convertFrom0to1 (type.getValueForText (names[i])), (float) i);
    }
    // Matching is exact: a name in another case selects nothing, which is index 0.
    EXPECT_FLOAT_EQ (type.convertFrom0to1 (type.getValueForText ("Catedral")), 2.0f);
    EXPECT_FLOAT_EQ (type.convertFrom0to1 (type.getValueForText ("catedral")), 0.0f);
}

TEST_F (ParameterFixture, TypedNumbersAreReadAsPlainValues)
{
    auto& preDelay = param (ParameterIds::preDelay);
    // 25.5 ms over the 0 to 100 range gives 0.255.
    EXPECT_NEAR (preDelay.getValueForText ("25.5"), 0.255f, 1e-6);
    EXPECT_EQ (preDelay.getText (preDelay.getValueForText ("42.5"), 100), "42.5");

    auto& gain = param (ParameterIds::filterGain);
    EXPECT_EQ (gain.getText (gain.getValueForText ("-3.25"), 100), "-3.25");
    // 0.5 is 50 %, shown without decimals like the default "33".
    EXPECT_EQ (param (ParameterIds::wetDry).getText (0.5f, 100), "50");
}
