#include "PresetStates.h"

#include <HostError.h>
#include <PluginInstance.h>

#include <pluginterfaces/vst/vstspeaker.h>

#include <cstdio>
#include <string>
#include <utility>

namespace
{
// The plug-in's parameters by the titles under which it publishes them.
std::vector<std::pair<const char*, float>> settingsOf (const FactoryPreset& preset)
{
    return {{"Reverb Type", (float) preset.reverbType},
            {"PreDelay", preset.preDelayMs},
            {"LowCut", preset.lowCutHz},
            {"Filter Frequency", preset.toneHz},
            {"Filter Gain", preset.gainDb},
            {"WetDry", preset.mixPercent}};
}
} // namespace

// A step of a discrete parameter is 1 / stepCount of its range; a continuous
// one converts the way the plug-in converts what a user types, since the
// controller's plain-value conversion is the identity for this plug-in.
double normalised (const vst3host::PluginInstance& plugin, const vst3host::ParameterDescription& parameter,
                   double plain)
{
    if (parameter.stepCount > 0)
        return plain / parameter.stepCount;
    char text[32];
    std::snprintf (text, sizeof (text), "%.9g", plain);
    const auto value = plugin.stringToValue (parameter.id, text);
    if (! value)
        throw vst3host::HostError ("the plug-in does not take " + std::string (text) + " for " +
                                   parameter.title);
    return *value;
}

std::vector<std::uint8_t> componentStateFor (const std::shared_ptr<vst3host::PluginModule>& module,
                                             const FactoryPreset& preset)
{
    constexpr int blockSize = 64;
    vst3host::PluginInstance plugin (module);
    plugin.setBusArrangements (Steinberg::Vst::SpeakerArr::kStereo, Steinberg::Vst::SpeakerArr::kStereo);
    plugin.startProcessing (48000.0, blockSize);

    vst3host::ParameterChanges changes;
    for (const auto& [title, plain] : settingsOf (preset))
    {
        const auto parameter = plugin.findParameter (title);
        if (! parameter)
            throw vst3host::HostError (std::string ("the plug-in has no parameter \"") + title + "\"");
        changes.add (parameter->id, 0, normalised (plugin, *parameter, plain));
    }
    vst3host::AudioBuffer silence (2, blockSize), output (2, blockSize);
    plugin.process (silence, output, blockSize, &changes);
    return plugin.componentState();
}
