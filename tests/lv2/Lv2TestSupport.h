#pragma once

#include "Lv2Plugin.h"

#include <HostTestSupport.h>
#include <PluginInstance.h>
#include <PluginModule.h>
#include <SavedStateBytes.h>

#include <pluginterfaces/vst/vstspeaker.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

// What the LV2 tests share: where the LV2 build is, its URI, one set of
// settings that both formats are given, a test signal, rendering through
// either format, and the state's encoding.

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
const auto juceBase64 = jucebase64::encode;
const auto fromJuceBase64 = jucebase64::decode;

inline std::unique_ptr<vst3host::PluginInstance> newVst3 (int blockSize)
{
    auto plugin = std::make_unique<vst3host::PluginInstance> (hosttest::bundle());
    using Steinberg::Vst::SpeakerArr::kStereo;
    EXPECT_EQ (plugin->setBusArrangements (kStereo, kStereo), Steinberg::kResultTrue);
    plugin->startProcessing (rate, blockSize);
    return plugin;
}

inline std::vector<float> testSignal (int numSamples, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> noise (-0.2f, 0.2f);
    std::vector<float> x ((size_t) numSamples);
    for (int i = 0; i < numSamples; ++i)
        x[(size_t) i] = (float) (0.4 * std::sin (2.0 * M_PI * 330.0 * i / rate)) + noise (rng);
    return x;
}

using Stereo = std::array<std::vector<float>, 2>;

inline Stereo renderLv2 (Lv2Plugin& plugin, Stereo audio, int blockSize)
{
    for (size_t start = 0; start < audio[0].size(); start += (size_t) blockSize)
        plugin.process (audio[0].data() + start, audio[1].data() + start, blockSize);
    return audio;
}

inline Stereo renderVst3 (vst3host::PluginInstance& plugin, const Stereo& input, int blockSize,
                          vst3host::ParameterChanges* firstBlock)
{
    Stereo output{std::vector<float> (input[0].size()), std::vector<float> (input[0].size())};
    vst3host::AudioBuffer in (2, blockSize), out (2, blockSize);
    for (size_t start = 0; start < input[0].size(); start += (size_t) blockSize)
    {
        for (int c = 0; c < 2; ++c)
            std::copy_n (input[(size_t) c].begin() + (long) start, blockSize, in.channel (c).begin());
        EXPECT_EQ (plugin.process (in, out, blockSize, start == 0 ? firstBlock : nullptr),
                   Steinberg::kResultOk);
        for (int c = 0; c < 2; ++c)
            std::copy_n (out.channel (c).begin(), blockSize, output[(size_t) c].begin() + (long) start);
    }
    return output;
}

inline const std::string stateKey = uri + ":StateString";
} // namespace lv2test
