/*
 * Checks the component state that the plug-in saves and takes back through the vst3host host.
 * parse cuts the saved bytes into the processor's XML block and the framework's trailer and fails
 * unless the pieces' lengths add up to the whole; parameterValues then pulls each PARAM's id and
 * plain value out of the XML in document order. The tests compare those values with the defaults,
 * with values set by automation during processing or through the controller, and check that a
 * restore brings the values back, tells the host they changed unless the host is loaded as Ardour,
 * and that the controller saves nothing of its own.
 */
#include "HostTestSupport.h"

#include <PluginInstance.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <vector>

using namespace Steinberg;

namespace
{
// The state as the host stores it, cut along its documented layout: the
// processor's block ("VC2!", length n, n bytes of XML, a zero byte), then the
// framework's trailer (8 zero bytes, the private value tree, its length as
// 8 bytes, "JUCEPrivateData").
struct SavedState
{
    // The block's first four bytes, read little-endian.
    std::uint32_t magic = 0;
    std::uint32_t xmlLength = 0;
    std::string xml;
    // Starts at 0xff so that a failed parse, which never sets it, cannot pass the check for a zero
    // terminator.
    std::uint8_t terminator = 0xff;
    std::vector<std::uint8_t> trailerGap;
    std::string privateTree;
    std::string marker;
};

// The length of the trailing "JUCEPrivateData" marker.
constexpr std::size_t markerSize = 15;

// Builds the value from the last byte down, so bytes[0] ends up lowest: {0x01, 0x02} with count 2
// gives 0x0201.
std::uint64_t readLittleEndian (const std::uint8_t* bytes, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

::testing::AssertionResult parse (const std::vector<std::uint8_t>& bytes, SavedState& state)
{
    // The least possible size: a 9-byte block with empty XML, the 8-byte gap, the 8-byte tree
    // length and the 15-byte marker, 40 bytes; checked before reading at fixed offsets from both
    // ends.
    if (bytes.size() < 9 + 8 + 8 + markerSize)
        return ::testing::AssertionFailure() << "only " << bytes.size() << " bytes";

    state.magic = static_cast<std::uint32_t> (readLittleEndian (bytes.data(), 4));
    state.xmlLength = static_cast<std::uint32_t> (readLittleEndian (bytes.data() + 4, 4));

    // Four bytes of magic, four of length, the XML and its terminator.
    const auto blockSize = std::size_t{state.xmlLength} + 9;
    state.marker.assign (bytes.end() - markerSize, bytes.end());
    // The tree's length sits in the 8 bytes just before the marker.
    const auto treeSize = readLittleEndian (bytes.data() + bytes.size() - markerSize - 8, 8);

    // Worked: 100 bytes of XML give a 109-byte block; with a 50-byte tree, 109 + 8 + 50 + 8 + 15 =
    // 190 bytes must be the whole size. A mismatch returns before any slice could run past the
    // end.
    if (blockSize + 8 + treeSize + 8 + markerSize != bytes.size())
        return ::testing::AssertionFailure() << "block of " << blockSize << " bytes and private tree of "
                                             << treeSize << " bytes do not add up to " << bytes.size();

    // The XML runs from offset 8 up to, but not including, the terminator byte.
    state.xml.assign (bytes.begin() + 8, bytes.begin() + static_cast<std::ptrdiff_t> (blockSize - 1));
    state.terminator = bytes[blockSize - 1];
    state.trailerGap.assign (bytes.begin() + static_cast<std::ptrdiff_t> (blockSize),
                             bytes.begin() + static_cast<std::ptrdiff_t> (blockSize + 8));
    state.privateTree.assign (bytes.begin() + static_cast<std::ptrdiff_t> (blockSize + 8),
                              bytes.begin() + static_cast<std::ptrdiff_t> (blockSize + 8 + treeSize));
    return ::testing::AssertionSuccess();
}

// The PARAM children of the XML in document order, as (id, plain value).
std::vector<std::pair<std::string, double>> parameterValues (const std::string& xml)
{
    // Static, so the pattern is compiled once; ids match only letters.
    static const std::regex param (R"re(<PARAM id="([A-Za-z]+)" value="([^"]+)"/>)re");
    std::vector<std::pair<std::string, double>> values;

    for (auto it = std::sregex_iterator (xml.begin(), xml.end(), param); it != std::sregex_iterator(); ++it)
        values.emplace_back ((*it)[1].str(), std::stod ((*it)[2].str()));

    return values;
}

class HostState : public ::testing::Test
{
protected:
    vst3host::PluginInstance plugin{hosttest::bundle()};
};

// Non-default values on the parameters' grids, so that snapping keeps them exact.
struct Setting
{
    const char* id;
    double plain;
    double normalised;
};

// Each normalised value follows from its plain value and range: lowCut (146 - 20) / 280 = 0.45,
// filterFreq (12400 - 1000) / 19000 = 0.6, preDelay 42.5 over 0 to 100 gives 0.425.
const Setting settings[] = {
    {"preDelay", 42.5, 0.425},
    {"lowCut", 146.0, (146.0 - 20.0) / 280.0},
    {"filterFreq", 12400.0, (12400.0 - 1000.0) / 19000.0},
    {"filterGain", -6.0, 0.25},
    {"wetDry", 75.0, 0.75},
    {"reverbType", 4.0, 4.0 / 6.0},
};
} // namespace

TEST_F (HostState, SavedStateIsTheProcessorBlockFollowedByTheFrameworkTrailer)
{
    SavedState state;
    ASSERT_TRUE (parse (plugin.componentState(), state));

    EXPECT_EQ (state.magic, 0x21324356u); // "VC2!"
    EXPECT_EQ (state.terminator, 0);
    EXPECT_EQ (state.xml.find ('\n'), std::string::npos);
    // rfind from position 0 matches only at the start, so this checks a prefix: the declaration,
    // one space, then the Parameters element.
    EXPECT_EQ (state.xml.rfind (R"(<?xml version="1.0" encoding="UTF-8"?> <Parameters)", 0), 0u) << state.xml;
    EXPECT_EQ (state.trailerGap, std::vector<std::uint8_t> (8, 0));
    EXPECT_NE (state.privateTree.find ("JUCEPrivateData"), std::string::npos);
    EXPECT_NE (state.privateTree.find ("Bypass"), std::string::npos);
    EXPECT_EQ (state.marker, "JUCEPrivateData");
}

TEST_F (HostState, AFreshStateHoldsTheDefaultsInIdOrder)
{
    SavedState state;
    ASSERT_TRUE (parse (plugin.componentState(), state));

    // The XML lists parameters sorted by id, not in the order the host lists them.
    const std::vector<std::pair<std::string, double>> expected = {
        {"filterFreq", 5000.0}, {"filterGain", 0.0}, {"lowCut", 80.0},
        {"preDelay", 10.0},     {"reverbType", 0.0}, {"wetDry", 33.0},
    };
    EXPECT_EQ (parameterValues (state.xml), expected);
}

// As a DAW does: automation sets the values during playback, the project is
// saved, and a new instance is given the saved state.
TEST_F (HostState, AutomatedValuesAndBypassComeBackInANewInstance)
{
    // Processing must be started before process may be called.
    plugin.startProcessing (48000.0, 256);

    vst3host::ParameterChanges changes;
    for (int i = 0; i < 6; ++i)
        changes.add (hosttest::parameterNumber (settings[i].id), 16 * (i + 1), settings[i].normalised);
    changes.add (hosttest::bypassNumber, 200, 1.0);

    auto audio = hosttest::testSignal (2, 256);
    ASSERT_EQ (plugin.process (audio, audio, 256, &changes), kResultOk);
    // Processing is stopped before the state is read, as a host stops playback before saving.
    plugin.stopProcessing();

    const auto saved = plugin.componentState();

    SavedState state;
    ASSERT_TRUE (parse (saved, state));
    auto values = parameterValues (state.xml);
    // Exactly six PARAM entries: the bypass is not among them; it lives in the private tree.
    ASSERT_EQ (values.size(), 6u);
    for (const auto& setting : settings)
    {
        const auto found = std::find_if (values.begin(), values.end(),
                                         [&] (const auto& v) { return v.first == setting.id; });
        ASSERT_NE (found, values.end()) << setting.id;
        EXPECT_NEAR (found->second, setting.plain, 1e-4) << setting.id;
    }

    vst3host::PluginInstance restored{hosttest::bundle()};
    ASSERT_EQ (restored.restoreState (saved), kResultOk);

    for (const auto& setting : settings)
        EXPECT_NEAR (restored.normalisedValue (hosttest::parameterNumber (setting.id)), setting.normalised,
                     1e-6)
            << setting.id;
    // The bypass comes back exactly on, from the private tree rather than the XML.
    EXPECT_EQ (restored.normalisedValue (hosttest::bypassNumber), 1.0);

    // Saving the restored instance must give the very same bytes, so a round trip changes nothing.
    EXPECT_EQ (restored.componentState(), saved);
}

TEST_F (HostState, ValuesSetThroughTheControllerAreSaved)
{
    const auto wetDry = hosttest::parameterNumber ("wetDry");
    ASSERT_EQ (plugin.setNormalisedValue (wetDry, 0.75), kResultOk);

    SavedState state;
    ASSERT_TRUE (parse (plugin.componentState(), state));
    const auto values = parameterValues (state.xml);
    const auto found =
        std::find_if (values.begin(), values.end(), [] (const auto& v) { return v.first == "wetDry"; });
    ASSERT_NE (found, values.end());
    // Exact equality holds because 0.75 over 0 to 100 lands on the grid at 75.
    EXPECT_EQ (found->second, 75.0);
}

TEST_F (HostState, RestoringTellsTheHostThatParameterValuesChanged)
{
    vst3host::PluginInstance source{hosttest::bundle()};
    source.setNormalisedValue (hosttest::parameterNumber ("preDelay"), 0.5);
    const auto saved = source.componentState();

    // Clears the calls made while loading, so only the restore's calls are looked at.
    plugin.componentHandler().clear();
    ASSERT_EQ (plugin.restoreState (saved), kResultOk);

    const auto calls = plugin.componentHandler().calls();
    EXPECT_TRUE (std::any_of (calls.begin(), calls.end(),
                              [] (const vst3host::HandlerCall& call)
                              {
                                  // Only a restart whose flags include kParamValuesChanged counts.
                                  return call.kind == vst3host::HandlerCall::Kind::restartComponent &&
                                         (call.restartFlags & Vst::kParamValuesChanged) != 0;
                              }));
    EXPECT_NEAR (plugin.normalisedValue (hosttest::parameterNumber ("preDelay")), 0.5, 1e-6);
}

// Ardour reads every parameter back itself after setting a state, and Ardour
// 7.3 sets a preset's state while holding a lock that its restartComponent
// takes again: asked for a restart there, it would freeze. With Ardour as the
// host the restore asks for none, and the values arrive all the same.
TEST (HostStateInArdour, RestoringAsksArdourForNoRestart)
{
    vst3host::PluginInstance source{hosttest::bundle()};
    source.setNormalisedValue (hosttest::parameterNumber ("preDelay"), 0.5);
    const auto saved = source.componentState();

    // Loads the same bundle with the host name "Ardour".
    vst3host::PluginInstance inArdour{vst3host::PluginModule::load (TESSALUMEN_BUNDLE_PATH, "Ardour")};
    inArdour.componentHandler().clear();
    ASSERT_EQ (inArdour.restoreState (saved), kResultOk);

    const auto calls = inArdour.componentHandler().calls();
    EXPECT_TRUE (std::none_of (calls.begin(), calls.end(),
                               [] (const vst3host::HandlerCall& call)
                               { return call.kind == vst3host::HandlerCall::Kind::restartComponent; }));
    EXPECT_NEAR (inArdour.normalisedValue (hosttest::parameterNumber ("preDelay")), 0.5, 1e-6);
}

// Everything lives in the component's state; the controller keeps none of its own.
TEST_F (HostState, TheControllerHasNoStateOfItsOwn)
{
    // An empty controller state means everything a host needs is in the component state.
    EXPECT_TRUE (plugin.controllerState().empty());
}
