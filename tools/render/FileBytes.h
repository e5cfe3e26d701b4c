#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace render
{

// Throws RenderError "cannot read <what>'<path>': <reason>" when there is no
// file at the path or it is a folder.
void checkReadableFile (const std::filesystem::path& path, const std::string& what = {});

// The whole file. Throws RenderError "cannot read <what>'<path>': <reason>"
// for a missing file, a folder or a failed read; `what` names the kind of
// file for the message ("the state ", or empty).
std::vector<std::uint8_t> readWholeFile (const std::filesystem::path& path, const std::string& what = {});

} // namespace render
