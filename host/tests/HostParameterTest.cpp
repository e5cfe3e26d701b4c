/*
 * Checks, through the vst3host host, what the built bundle reports for its parameters: how many
 * there are, their order, numbers, titles, defaults and step counts, and how normalised values
 * turn into text and typed text back into normalised values. Each TEST_F gets a fresh
 * PluginInstance from the HostParameters fixture, so every test starts at the defaults. Expected
 * rows name parameters by id and turn them into numbers through hosttest::parameterNumber; the
 * empty id stands for the wrapper's bypass, which has its own number.
 */
#include "HostTestSupport.h"

#include <PluginInstance.h>

#include <gtest/gtest.h>

#include <optional>

using namespace Steinberg;

namespace
{
struct ExpectedParameter
{
    const char* id; // empty for the wrapper's bypass
    const char* title;
    double defaultNormalised;
    const char* defaultText; // empty where the text is not documented
};

// Row i is compared with plugin.parameter (i), so the rows must stay in the plug-in's listing
// order. Defaults are normalised over each range: lowCut's 80 Hz over 20 to 300 Hz gives (80 - 20)
// / 280, and filterFreq's 5000 Hz over 1000 to 20000 Hz gives 4000 / 19000.
const ExpectedParameter expectedParameters[] = {
    {"preDelay", "PreDelay", 0.1, "10.0"},
    {"lowCut", "LowCut", 60.0 / 280.0, "80.00"},
    {"filterFreq", "Filter Frequency", 4000.0 / 19000.0, "5000.00"},
    {"filterGain", "Filter Gain", 0.5, "0.00"},
    {"wetDry", "WetDry", 0.33, "33"},
    {"reverbType", "Reverb Type", 0.0, "San Francisco"},
    {"", "Bypass", 0.0, ""},
};

// An id whose first character is the terminator selects hosttest::bypassNumber; every other id
// goes through parameterNumber.
Vst::ParamID numberOf (const ExpectedParameter& p)
{
    return *p.id == 0 ? hosttest::bypassNumber : hosttest::parameterNumber (p.id);
}

class HostParameters : public ::testing::Test
{
protected:
    vst3host::PluginInstance plugin{hosttest::bundle()};
};
} // namespace

TEST (HostParameterNumbers, PreDelayHasItsDocumentedNumber)
{
    // Pins the number derived from the id, so any change in how numbers are derived fails here
    // first.
    EXPECT_EQ (hosttest::parameterNumber ("preDelay"), 827409568u);
}

TEST_F (HostParameters, ListsTheSixParametersThenBypassWithTheirNumbersTitlesAndDefaults)
{
    // The six parameters plus the bypass; ASSERT stops before the loop would index past the table.
    ASSERT_EQ (plugin.parameterCount(), 7);

    for (int i = 0; i < 7; ++i)
    {
        const auto& expected = expectedParameters[i];
        const auto actual = plugin.parameter (i);
        ASSERT_TRUE (actual.has_value()) << i;

        EXPECT_EQ (actual->id, numberOf (expected)) << expected.title;
        EXPECT_EQ (actual->title, expected.title);
        EXPECT_NEAR (actual->defaultNormalisedValue, expected.defaultNormalised, 1e-6) << expected.title;
        // On a fresh instance the controller's current value must equal the reported default.
        EXPECT_NEAR (plugin.normalisedValue (actual->id), expected.defaultNormalised, 1e-6) << expected.title;
        EXPECT_EQ (actual->isBypass(), *expected.id == 0) << expected.title;

        // Rows with an empty text, such as the bypass row, skip the text check.
        if (*expected.defaultText != 0)
        {
            EXPECT_EQ (plugin.valueToString (actual->id, expected.defaultNormalised), expected.defaultText);
        }
    }
}

TEST_F (HostParameters, ReverbTypeHasSevenStepsAndBypassIsASwitch)
{
    // A step count of 6 gives seven values, indices 0 to 6; a step count of 1 gives the bypass two
    // states.
    EXPECT_EQ (plugin.parameter (5)->stepCount, 6);
    EXPECT_EQ (plugin.parameter (6)->stepCount, 1);
}

// Normalised values map linearly onto the range and snap to the interval;
// reverbType rounds normalised × 6 to the nearest index.
TEST_F (HostParameters, TextsShowTheSnappedPlainValue)
{
    struct Case
    {
        const char* id;
        double normalised;
        const char* text;
    };

    // Worked: preDelay 0.1026 gives 10.26 ms, and snapping to the 0.5 ms interval gives 10.5;
    // reverbType 0.2 × 6 = 1.2 rounds to index 1, 0.5 × 6 = 3 and 1.0 × 6 = 6.
    const Case cases[] = {
        {"preDelay", 0.1026, "10.5"},         {"wetDry", 0.334, "33"},
        {"filterGain", 1.0, "12.00"},         {"lowCut", 0.0, "20.00"},
        {"reverbType", 1.0, "Santo Domingo"}, {"reverbType", 0.5, "Compania"},
        {"reverbType", 0.2, "Basilica"},
    };

    for (const auto& c : cases)
        EXPECT_EQ (plugin.valueToString (hosttest::parameterNumber (c.id), c.normalised), c.text)
            << c.id << " at " << c.normalised;
}

TEST_F (HostParameters, TypedTextsBecomeNormalisedValues)
{
    struct Case
    {
        const char* id;
        const char* text;
        double normalised;
    };

    // filterFreq 10500 gives (10500 - 1000) / 19000 = 0.5 and filterGain -6 dB over -12 to 12
    // gives 0.25. The lower-case name is expected to give 0, not Catedral's 2/6.
    const Case cases[] = {
        {"preDelay", "25", 0.25},        {"filterFreq", "10500", 0.5},
        {"filterGain", "-6", 0.25},      {"reverbType", "Catedral", 2.0 / 6.0},
        {"reverbType", "catedral", 0.0},
    };

    for (const auto& c : cases)
    {
        const auto value = plugin.stringToValue (hosttest::parameterNumber (c.id), c.text);
        ASSERT_TRUE (value.has_value()) << c.id << " \"" << c.text << "\"";
        EXPECT_NEAR (*value, c.normalised, 1e-6) << c.id << " \"" << c.text << "\"";
    }
}

TEST_F (HostParameters, ControllerKeepsTheValueTheHostSets)
{
    const auto lowCut = hosttest::parameterNumber ("lowCut");

    EXPECT_EQ (plugin.setNormalisedValue (lowCut, 0.75), kResultOk);
    EXPECT_NEAR (plugin.normalisedValue (lowCut), 0.75, 1e-6);
    // 0.75 over lowCut's 20 to 300 Hz range gives 20 + 0.75 × 280 = 230.
    EXPECT_EQ (plugin.valueToString (lowCut, 0.75), "230.00");
}
