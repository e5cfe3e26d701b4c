#pragma once

#include "CommandLine.h"

#include <string>
#include <vector>

namespace render
{

// The six settings of the factory preset of that name (case, spaces and
// hyphens do not matter), as --type, --predelay, --lowcut, --tone, --gain and
// --mix would give them. Throws a usage error that names every preset for a
// name that is none.
std::vector<ParameterRequest> presetSettings (const std::string& name);

// Every factory preset on a line of its own: its name, then what it is for in an aligned column.
std::string presetListing();

} // namespace render
