#pragma once

#include "CommandLine.h"

#include <PluginInstance.h>

#include <string>
#include <vector>

namespace render
{

// A value for the processor, in the normalised form that a host's automation carries.
struct ParameterChange
{
    Steinberg::Vst::ParamID id = 0;
    Steinberg::Vst::ParamValue normalised = 0.0;
};

// Turns the typed settings into changes, through the plug-in's controller: it
// finds each parameter by its title, learns its range from the texts of its
// lowest and highest values, and converts a checked value (or the exact
// choice name) with the controller's own text-to-value conversion. Throws
// RenderError for a value outside the range or an unknown reverb type.
std::vector<ParameterChange> resolveParameterChanges (const vst3host::PluginInstance& plugin,
                                                      const std::vector<ParameterRequest>& requests);

} // namespace render
