#pragma once

#include "FactoryPresets.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The factory presets in the LV2 bundle: each a pset:Preset that applies to
// the plug-in, with its label and purpose, and as its state the processor's
// block under the property in which the LV2 build keeps it (in JUCE's own
// base64), so that loading one restores exactly that block. The presets go
// into presets.ttl, and manifest.ttl names them, below a marker line that a
// rerun replaces.
struct Lv2Preset
{
    const FactoryPreset* preset;
    std::vector<std::uint8_t> processorBlock;
};

void writeLv2Presets (const std::filesystem::path& bundle, const std::string& pluginUri,
                      const std::vector<Lv2Preset>& presets);

// The preset's IRI: the plug-in's, then ":preset-" and the name in lower case
// with hyphens for spaces.
std::string lv2PresetUri (const std::string& pluginUri, const FactoryPreset& preset);
