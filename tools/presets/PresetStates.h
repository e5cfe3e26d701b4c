#pragma once

#include "FactoryPresets.h"

#include <PluginInstance.h>
#include <PluginModule.h>

#include <cstdint>
#include <memory>
#include <vector>

// The state that the plug-in itself saves for a preset's settings: a new
// instance of the built bundle, its six parameters given the preset's values
// as a host's automation at the start of a block, asked for its component
// state the way a host saves a project.
std::vector<std::uint8_t> componentStateFor (const std::shared_ptr<vst3host::PluginModule>& module,
                                             const FactoryPreset& preset);

// The normalised value of a plain one, as a host's automation carries it.
double normalised (const vst3host::PluginInstance& plugin, const vst3host::ParameterDescription& parameter,
                   double plain);
