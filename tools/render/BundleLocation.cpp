#include "BundleLocation.h"

#include <cstdlib>
#include <system_error>

namespace render
{

namespace
{
// The tool lives in <build>/tools/render/, the bundle in <build>/Tessalumen_artefacts/.
std::optional<std::filesystem::path> builtBundle()
{
    std::error_code error;
    const auto executable = std::filesystem::read_symlink ("/proc/self/exe", error);
    if (error)
        return std::nullopt;

    const auto buildTree = executable.parent_path().parent_path().parent_path();
    for (const auto* configuration : {"Release", "RelWithDebInfo", "Debug", "MinSizeRel"})
    {
        const auto bundle = buildTree / "Tessalumen_artefacts" / configuration / "VST3" / "Tessalumen.vst3";
        if (std::filesystem::exists (bundle, error))
            return bundle;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> installedBundle()
{
    const auto* home = std::getenv ("HOME");
    if (home == nullptr)
        return std::nullopt;

    const auto bundle = std::filesystem::path (home) / ".vst3" / "Tessalumen.vst3";
    std::error_code error;
    if (std::filesystem::exists (bundle, error))
        return bundle;
    return std::nullopt;
}
} // namespace

std::optional<std::filesystem::path> defaultBundle()
{
    if (auto bundle = builtBundle())
        return bundle;
    return installedBundle();
}

} // namespace render
