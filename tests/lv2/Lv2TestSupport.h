#pragma once

#include <HostTestSupport.h>
#include <PluginInstance.h>
#include <PluginModule.h>

#include <pluginterfaces/vst/vstspeaker.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// What the LV2 tests share: where the LV2 build is, its URI, and one set of
// settings that both formats are given.

namespace lv2test
{
inline const std::string uri = "https://orvanta-audio.example/plugins/tessalumen";
inline const std::string lv2Folder =
    std::filesystem::path (TESSALUMEN_LV2_BUNDLE_PATH).parent_path().string();
constexpr double rate = 48000.0;

// Settings in plain units, and the VST3 parameter numbers and normalised
// values of the same settings: exact binary fractions, so both formats reach
// the same plain values.
struct Setting
{
    const char* id;
    float plain;
    double normalised;
};

inline const Setting settings[] = {{"reverbType", 2.0f, 2.0 / 6.0}, {"preDelay", 25.0f, 0.25},
                                   {"lowCut", 90.0f, 0.25},         {"filterFreq", 5750.0f, 0.25},
                                   {"filterGain", -6.0f, 0.25},     {"wetDry", 50.0f, 0.5}};

using hosttest::parameterNumber;

inline std::unique_ptr<vst3host::PluginInstance> newVst3 (int blockSize)
{
    auto plugin = std::make_unique<vst3host::PluginInstance> (hosttest::bundle());
    using Steinberg::Vst::SpeakerArr::kStereo;
    EXPECT_EQ (plugin->setBusArrangements (kStereo, kStereo), Steinberg::kResultTrue);
    plugin->startProcessing (rate, blockSize);
    return plugin;
}
} // namespace lv2test
