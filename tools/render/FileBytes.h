#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace render
{

// The whole file. Throws RenderError "cannot read <what>'<path>': <reason>"
// for a missing file, a folder or a failed read; `what` names the kind of
// file for the message ("the state ", or empty).
std::vector<std::uint8_t> readWholeFile (const std::filesystem::path& path, const std::string& what = {});

} // namespace render
