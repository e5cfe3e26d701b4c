#include "Presets.h"

#include "RenderError.h"

#include <FactoryPresets.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

namespace render
{

namespace
{
// The shortest text that reads back as the same float: "12", "-2", "6000", as one would type them.
std::string typedNumber (float value)
{
    char text[32];
    const auto end = std::to_chars (std::begin (text), std::end (text), value).ptr;
    return std::string (text, end);
}
} // namespace

std::vector<ParameterRequest> presetSettings (const std::string& name)
{
    const auto* preset = findFactoryPreset (name);
    if (preset == nullptr)
    {
        std::string names;
        for (const auto& each : factoryPresets)
            names += (names.empty() ? "" : ", ") + std::string (each.name);
        throw usageError ("unknown preset '" + name + "': choose one of " + names + " (see --list-presets)");
    }

    // The type goes by its index: the plug-in names the choices, so the tool keeps no list of its own.
    return {
        {"--type", std::to_string (preset->reverbType), preset},
        {"--predelay", typedNumber (preset->preDelayMs), preset},
        {"--lowcut", typedNumber (preset->lowCutHz), preset},
        {"--tone", typedNumber (preset->toneHz), preset},
        {"--gain", typedNumber (preset->gainDb), preset},
        {"--mix", typedNumber (preset->mixPercent), preset},
    };
}

std::string presetListing()
{
    std::size_t nameWidth = 0;
    for (const auto& preset : factoryPresets)
        nameWidth = std::max (nameWidth, std::strlen (preset.name));

    std::string listing;
    for (const auto& preset : factoryPresets)
    {
        std::string line = preset.name;
        line.resize (nameWidth + 2, ' ');
        listing += line + preset.purpose + "\n";
    }
    return listing;
}

} // namespace render
