#include "Lv2Plugin.h"
#include "Lv2TestSupport.h"

#include <PluginInstance.h>
#include <PluginModule.h>

#include <pluginterfaces/vst/vstspeaker.h>

#include <gtest/gtest.h>

#include <lv2/patch/patch.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

// The LV2 build seen the way Linux hosts see it: through lilv's tools and a
// lilv host of our own, next to the VST3 build through our VST3 host.

using namespace lv2test;

namespace
{
std::string commandOutput (const std::string& command)
{
    std::string output;
    auto* pipe = popen (("LV2_PATH='" + lv2Folder + "' " + command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return output;
    std::array<char, 4096> chunk{};
    while (const auto n = std::fread (chunk.data(), 1, chunk.size(), pipe))
        output.append (chunk.data(), n);
    pclose (pipe);
    return output;
}
} // namespace

TEST (Lv2Build, LilvsToolsSeeTheBundleItsPortsAndItsParameters)
{
    EXPECT_NE (commandOutput ("lv2ls").find (uri), std::string::npos);

    const auto info = commandOutput ("lv2info " + uri);
    EXPECT_NE (info.find ("Name:              Tessalumen"), std::string::npos) << info;
    for (const auto* port : {"audio_in_1", "audio_in_2", "audio_out_1", "audio_out_2"})
        EXPECT_NE (info.find (std::string ("Symbol:      ") + port), std::string::npos) << port;

    // The parameters travel as patch messages, named after their IDs.
    Lv2Plugin plugin (lv2Folder, uri, rate, 512);
    auto* writable = lilv_new_uri (plugin.lilvWorld(), LV2_PATCH__writable);
    auto* values = lilv_plugin_get_value (plugin.description(), writable);
    std::vector<std::string> parameters;
    LILV_FOREACH (nodes, i, values)
    parameters.push_back (lilv_node_as_uri (lilv_nodes_get (values, i)));
    lilv_nodes_free (values);
    lilv_node_free (writable);
    std::sort (parameters.begin(), parameters.end());
    std::vector<std::string> expected;
    for (const auto* id : {"filterFreq", "filterGain", "lowCut", "preDelay", "reverbType", "wetDry"})
        expected.push_back (uri + ":" + id);
    EXPECT_EQ (parameters, expected);
}

// The same settings, the same input, the same blocks: the same samples.
TEST (Lv2Build, RendersExactlyWhatTheVst3BuildRenders)
{
    for (const int blockSize : {64, 512})
    {
        SCOPED_TRACE (blockSize);
        const auto length = (int) (0.75 * rate) / blockSize * blockSize;
        const Stereo input{testSignal (length, 1), testSignal (length, 2)};

        Lv2Plugin lv2 (lv2Folder, uri, rate, blockSize);
        for (const auto& s : settings)
            lv2.setParameter (s.id, s.plain);
        const auto fromLv2 = renderLv2 (lv2, input, blockSize);

        auto vst3 = newVst3 (blockSize);
        vst3host::ParameterChanges changes;
        for (const auto& s : settings)
            changes.add (parameterNumber (s.id), 0, s.normalised);
        const auto fromVst3 = renderVst3 (*vst3, input, blockSize, &changes);

        for (int c = 0; c < 2; ++c)
            EXPECT_EQ (fromLv2[(size_t) c], fromVst3[(size_t) c]) << "channel " << c;
        EXPECT_GT (std::abs (fromLv2[0].back()), 0.0f);

        // The settings took effect: at the defaults the LV2 build renders otherwise.
        Lv2Plugin untouched (lv2Folder, uri, rate, blockSize);
        EXPECT_NE (renderLv2 (untouched, input, blockSize)[0], fromLv2[0]);
    }
}

// A state saved by one format restores in the other: the LV2 wrapper keeps
// the processor's block (the same bytes the VST3 state opens with) in JUCE's
// base64, and each format restores what the other saved.
TEST (Lv2Build, StatesTravelBetweenTheFormats)
{
    constexpr int blockSize = 256;
    const Stereo input{testSignal (blockSize, 3), testSignal (blockSize, 4)};

    // VST3 to LV2.
    auto vst3 = newVst3 (blockSize);
    vst3host::ParameterChanges changes;
    for (const auto& s : settings)
        changes.add (parameterNumber (s.id), 0, s.normalised);
    renderVst3 (*vst3, input, blockSize, &changes);
    const auto vst3Block = processorBlock (vst3->componentState());
    ASSERT_FALSE (vst3Block.empty()) << "the VST3 state holds no processor block";

    Lv2Plugin lv2 (lv2Folder, uri, rate, blockSize);
    lv2.restoreState ({{stateKey, juceBase64 (vst3Block) + std::string (1, '\0')}});
    auto saved = lv2.saveState();
    ASSERT_EQ (saved.count (stateKey), 1u);
    EXPECT_EQ (fromJuceBase64 (saved[stateKey]), vst3Block);

    // LV2 to VST3.
    Lv2Plugin fromLv2 (lv2Folder, uri, rate, blockSize);
    for (const auto& s : settings)
        fromLv2.setParameter (s.id, s.plain);
    renderLv2 (fromLv2, input, blockSize);
    const auto lv2Block = fromJuceBase64 (fromLv2.saveState()[stateKey]);
    EXPECT_EQ (lv2Block, vst3Block);

    auto restored = newVst3 (blockSize);
    ASSERT_EQ (restored->restoreState (lv2Block), Steinberg::kResultOk);
    EXPECT_EQ (processorBlock (restored->componentState()), vst3Block);
}
