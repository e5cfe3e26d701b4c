#pragma once

#include <filesystem>
#include <optional>

namespace render
{

// Where the plug-in is when no --plugin is given: the bundle built in the
// same build tree as this tool, else the one installed in ~/.vst3. Empty
// when neither exists.
std::optional<std::filesystem::path> defaultBundle();

} // namespace render
