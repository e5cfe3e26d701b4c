#include "HostTestSupport.h"

#include <FactoryPresets.h>
#include <PluginInstance.h>
#include <VstPresetFile.h>

#include <pluginterfaces/vst/vstspeaker.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

using namespace Steinberg;

// The factory presets as .vstpreset files, made at build time: each holds,
// in the layout of the VST3 SDK's preset files, the component state that the
// plug-in saves for the preset's settings; loaded as a host loads it, it
// brings the preset's values and sound.

namespace
{
constexpr int blockSize = 256;

std::vector<std::uint8_t> fileBytes (const std::filesystem::path& file)
{
    std::ifstream stream (file, std::ios::binary);
    return {std::istreambuf_iterator<char> (stream), {}};
}

std::uint64_t littleEndian (const std::vector<std::uint8_t>& bytes, std::size_t at, int size)
{
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= (std::uint64_t) bytes[at + (std::size_t) i] << (8 * i);
    return value;
}

std::vector<std::pair<std::string, double>> settingsOf (const FactoryPreset& p)
{
    return {{"reverbType", p.reverbType}, {"preDelay", p.preDelayMs}, {"lowCut", p.lowCutHz},
            {"filterFreq", p.toneHz},     {"filterGain", p.gainDb},   {"wetDry", p.mixPercent}};
}

std::unique_ptr<vst3host::PluginInstance> newInstance()
{
    auto plugin = std::make_unique<vst3host::PluginInstance> (hosttest::bundle());
    plugin->setBusArrangements (Vst::SpeakerArr::kStereo, Vst::SpeakerArr::kStereo);
    plugin->startProcessing (48000.0, blockSize);
    return plugin;
}

// Two seconds of the test signal through the instance; the changes, if any,
// come with the first block.
std::vector<float> render (vst3host::PluginInstance& plugin, vst3host::ParameterChanges* changes)
{
    const auto input = hosttest::testSignal (2, 96000);
    std::vector<float> out;
    vst3host::AudioBuffer in (2, blockSize), result (2, blockSize);
    for (int start = 0; start + blockSize <= 96000; start += blockSize)
    {
        for (int c = 0; c < 2; ++c)
            std::copy_n (input.channel (c).begin() + start, blockSize, in.channel (c).begin());
        plugin.process (in, result, blockSize, start == 0 ? changes : nullptr);
        for (int c = 0; c < 2; ++c)
            out.insert (out.end(), result.channel (c).begin(), result.channel (c).end());
    }
    return out;
}

// A discrete parameter's step is 1 / stepCount; a continuous one takes its
// value as a user types it.
double normalisedOf (const vst3host::PluginInstance& plugin, const std::string& id, double plain)
{
    const auto number = hosttest::parameterNumber (id);
    for (Vst::ParamID i = 0; i < (Vst::ParamID) plugin.parameterCount(); ++i)
        if (const auto p = plugin.parameter ((int32) i); p && p->id == number && p->stepCount > 0)
            return plain / p->stepCount;
    char text[32];
    std::snprintf (text, sizeof (text), "%.9g", plain);
    return plugin.stringToValue (number, text).value_or (-1.0);
}

vst3host::ParameterChanges automationOf (const vst3host::PluginInstance& plugin, const FactoryPreset& preset)
{
    vst3host::ParameterChanges changes;
    for (const auto& [id, plain] : settingsOf (preset))
        changes.add (hosttest::parameterNumber (id), 0, normalisedOf (plugin, id, plain));
    return changes;
}

std::filesystem::path presetFile (const FactoryPreset& preset)
{
    return std::filesystem::path (TESSALUMEN_VST3_PRESET_DIR) / (std::string (preset.name) + ".vstpreset");
}
} // namespace

// The bytes against the SDK's documented layout: "VST3", version 1, the
// component's class ID in 32 upper-case hex digits, the chunk list's offset;
// the component state; "List", one entry: "Comp", its offset and size.
TEST (HostPresets, EveryFileHasTheSdksLayout)
{
    const auto component = hosttest::bundle()->findClass ("Audio Module Class");
    ASSERT_TRUE (component);
    std::string classDigits;
    for (const auto byte : *component)
    {
        char two[3];
        std::snprintf (two, sizeof (two), "%02X", (unsigned) (std::uint8_t) byte);
        classDigits += two;
    }

    for (const auto& preset : factoryPresets)
    {
        SCOPED_TRACE (preset.name);
        const auto bytes = fileBytes (presetFile (preset));
        ASSERT_GT (bytes.size(), 48u + 28u);
        EXPECT_EQ (std::string (bytes.begin(), bytes.begin() + 4), "VST3");
        EXPECT_EQ (littleEndian (bytes, 4, 4), 1u);
        EXPECT_EQ (std::string (bytes.begin() + 8, bytes.begin() + 40), classDigits);
        const auto list = littleEndian (bytes, 40, 8);
        ASSERT_EQ (list + 28, bytes.size());
        EXPECT_EQ (std::string (bytes.begin() + (long) list, bytes.begin() + (long) list + 4), "List");
        EXPECT_EQ (littleEndian (bytes, list + 4, 4), 1u);
        EXPECT_EQ (std::string (bytes.begin() + (long) list + 8, bytes.begin() + (long) list + 12), "Comp");
        EXPECT_EQ (littleEndian (bytes, list + 12, 8), 48u);
        EXPECT_EQ (littleEndian (bytes, list + 20, 8), list - 48);
        EXPECT_EQ (std::string (bytes.begin() + 48, bytes.begin() + 52), "VC2!")
            << "the processor's block first";
    }
}

// Each file holds the state the plug-in saves for the preset's values; loaded
// into a new instance it brings those values and, sample for sample, the
// sound of the values set as automation.
TEST (HostPresets, EveryFileBringsItsValuesAndItsSound)
{
    for (const auto& preset : factoryPresets)
    {
        SCOPED_TRACE (preset.name);
        const auto contents = vst3host::readPresetFile (fileBytes (presetFile (preset)));
        ASSERT_TRUE (contents);

        auto automated = newInstance();
        auto changes = automationOf (*automated, preset);
        const auto expected = render (*automated, &changes);
        EXPECT_EQ (contents->componentState, automated->componentState());

        auto loaded = newInstance();
        ASSERT_EQ (loaded->restoreState (contents->componentState), kResultOk);
        for (const auto& [id, plain] : settingsOf (preset))
            EXPECT_NEAR (loaded->normalisedValue (hosttest::parameterNumber (id)),
                         normalisedOf (*loaded, id, plain), 1e-6)
                << id;

        // The state's XML names each parameter with its plain value.
        const std::string state (contents->componentState.begin(), contents->componentState.end());
        const std::regex param ("<PARAM id=\"(\\w+)\" value=\"([^\"]+)\"/>");
        std::map<std::string, double> saved;
        for (auto it = std::sregex_iterator (state.begin(), state.end(), param); it != std::sregex_iterator();
             ++it)
            saved[(*it)[1]] = std::stod ((*it)[2]);
        for (const auto& [id, plain] : settingsOf (preset))
            EXPECT_NEAR (saved[id], plain, 1e-4) << id;
        EXPECT_EQ (render (*loaded, nullptr), expected);
    }
}
