#include "Lv2Plugin.h"
#include "Lv2TestSupport.h"

#include <FactoryPresets.h>
#include <VstPresetFile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

// The factory presets inside the LV2 bundle, loaded the way LV2 hosts load
// them (lilv finds them as the plug-in's presets and restores their state),
// against the .vstpreset files of the same presets.

using namespace lv2test;

namespace
{
std::vector<std::uint8_t> vst3PresetState (const FactoryPreset& preset)
{
    std::ifstream stream (std::filesystem::path (TESSALUMEN_VST3_PRESET_DIR) /
                              (std::string (preset.name) + ".vstpreset"),
                          std::ios::binary);
    const auto contents = vst3host::readPresetFile ({std::istreambuf_iterator<char> (stream), {}});
    return contents ? contents->componentState : std::vector<std::uint8_t>{};
}
} // namespace

// Only the factory presets: the one program the build would list sets nothing.
TEST (Lv2Presets, LilvFindsEveryFactoryPresetByItsName)
{
    Lv2Plugin lv2 (lv2Folder, uri, rate, 256);
    const auto found = lv2.presets();
    EXPECT_EQ (found.size(), std::size (factoryPresets)) << "only the factory presets";
    std::set<std::string> labels;
    for (const auto& [presetUri, label] : found)
    {
        EXPECT_EQ (presetUri.rfind (uri + ":preset-", 0), 0u) << presetUri;
        labels.insert (label);
    }
    for (const auto& preset : factoryPresets)
        EXPECT_EQ (labels.count (preset.name), 1u) << preset.name;
}

// Loading a preset leaves the plug-in with the processor block of the
// preset's .vstpreset file and renders what the VST3 build renders from it.
TEST (Lv2Presets, EachPresetRestoresTheStateAndSoundOfItsVst3Twin)
{
    constexpr int blockSize = 256;
    const auto length = (int) rate / blockSize * blockSize;
    const Stereo input{testSignal (length, 5), testSignal (length, 6)};

    std::map<std::string, std::string> uriByLabel;
    for (const auto& [presetUri, label] : Lv2Plugin (lv2Folder, uri, rate, blockSize).presets())
        uriByLabel[label] = presetUri;

    for (const auto& preset : factoryPresets)
    {
        SCOPED_TRACE (preset.name);
        const auto vst3State = vst3PresetState (preset);
        ASSERT_FALSE (processorBlock (vst3State).empty());

        Lv2Plugin lv2 (lv2Folder, uri, rate, blockSize);
        ASSERT_EQ (uriByLabel.count (preset.name), 1u);
        lv2.applyPreset (uriByLabel[preset.name]);
        EXPECT_EQ (fromJuceBase64 (lv2.saveState()[stateKey]), processorBlock (vst3State));

        auto vst3 = newVst3 (blockSize);
        ASSERT_EQ (vst3->restoreState (vst3State), Steinberg::kResultOk);
        const auto fromVst3 = renderVst3 (*vst3, input, blockSize, nullptr);
        const auto fromLv2 = renderLv2 (lv2, input, blockSize);
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ (fromLv2[(size_t) c], fromVst3[(size_t) c]) << "channel " << c;
    }
}
