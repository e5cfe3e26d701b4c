#pragma once

#include <filesystem>
#include <string>

namespace render
{

// A path as messages show it: in single quotes, as typed.
inline std::string quoted (const std::filesystem::path& path)
{
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "'" + text + "'".
    std::string text (1, '\'');
    text += path.string();
    text += '\'';
    return text;
}

} // namespace render
