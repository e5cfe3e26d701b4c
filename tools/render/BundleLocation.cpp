#include "BundleLocation.h"

#include <cstdlib>
#include <system_error>

namespace render
{

namespace
{
std::optional<std::filesystem::path> existing (const std::filesystem::path& bundle)
{
    std::error_code error;
    if (std::filesystem::exists (bundle, error))
        return bundle;
    return std::nullopt;
}

std::optional<std::filesystem::path> toolFolder()
{
    std::error_code error;
    const auto executable = std::filesystem::read_symlink ("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    return executable.parent_path();
}

// Built: the tool lives in <build>/tools/render/, the bundle in <build>/Tessalumen_artefacts/.
std::optional<std::filesystem::path> builtBundle (const std::filesystem::path& folder)
{
    const auto buildTree = folder.parent_path().parent_path();
    for (const auto* configuration : {"Release", "RelWithDebInfo", "Debug", "MinSizeRel"})
        if (auto bundle =
                existing (buildTree / "Tessalumen_artefacts" / configuration / "VST3" / "Tessalumen.vst3"))
            return bundle;
    return std::nullopt;
}
} // namespace

// Next to the tool in a build tree; then where Linux VST3 hosts look: the
// user's ~/.vst3, the tool's own installation prefix (a package puts the tool
// in <prefix>/bin and the bundle in <prefix>/lib/vst3), /usr/local and /usr.
std::optional<std::filesystem::path> defaultBundle()
{
    const auto folder = toolFolder();
    if (folder)
        if (auto bundle = builtBundle (*folder))
            return bundle;

    if (const auto* home = std::getenv ("HOME"))
        if (auto bundle = existing (std::filesystem::path (home) / ".vst3" / "Tessalumen.vst3"))
            return bundle;

    if (folder)
        if (auto bundle = existing (folder->parent_path() / "lib" / "vst3" / "Tessalumen.vst3"))
            return bundle;

    for (const auto* system : {"/usr/local/lib/vst3", "/usr/lib/vst3"})
        if (auto bundle = existing (std::filesystem::path (system) / "Tessalumen.vst3"))
            return bundle;
    return std::nullopt;
}

} // namespace render
