#pragma once

#include "CommandLine.h"
#include "ParameterSettings.h"

#include <PluginInstance.h>
#include <PluginModule.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace render
{

// The plug-in as the command line sets it up: the bundle loaded once, the
// saved state to start from and the settings as parameter changes, checked
// on a first instance prepared at 48 kHz stereo. Lives on the main thread,
// where the VST3 threading rules put creating and setting up instances.
class PluginSetup
{
public:
    // Loads the bundle, reads and checks the --state file and resolves the
    // settings. Throws RenderError.
    explicit PluginSetup (const CommandLine& commandLine);

    // A new instance with the --state restored, as a DAW makes one for a track.
    std::unique_ptr<vst3host::PluginInstance> createInstance() const;

    const std::vector<ParameterChange>& changes() const noexcept { return parameterChanges; }

    // The tail that the plug-in reports, in seconds; 0 when it calls it endless.
    double reportedTailSeconds() const;

    // Saves the first instance's state, the settings applied, as a DAW saves it with a project.
    void saveState (const std::filesystem::path& path, bool overwrite) const;

    // The tail to render after an input at this rate: --tail, else what the
    // prepared instance reports. Throws for an endless tail without --tail.
    static long long tailFrames (const CommandLine& commandLine, const vst3host::PluginInstance& plugin,
                                 double sampleRate);

private:
    std::shared_ptr<vst3host::PluginModule> module;
    std::optional<std::filesystem::path> statePath;
    std::vector<std::uint8_t> startState;
    std::unique_ptr<vst3host::PluginInstance> firstInstance;
    std::vector<ParameterChange> parameterChanges;
};

} // namespace render
