/*
 * Builds the plug-in setup that the render runs from. The constructor reads and checks the state
 * file, loads the bundle, and makes a first instance with that state. It then resolves the
 * settings on that instance and flushes them through a stereo OfflineRenderer at 48 kHz with the
 * command line's block size, so the first instance holds the settings. createInstance makes
 * further instances that get the starting state but not the settings. saveState and
 * reportedTailSeconds read the first instance.
 */
#include "PluginSetup.h"

#include "BundleLocation.h"
#include "FileBytes.h"
#include "OfflineRenderer.h"
#include "PendingOutputFile.h"
#include "QuotedPath.h"
#include "RenderError.h"

#include <HostError.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace render
{

namespace
{
// reportedTailSeconds divides by this rate, which is the same rate the first instance is started
// at.
constexpr double firstInstanceRate = 48000.0;

std::shared_ptr<vst3host::PluginModule> loadPlugin (const std::optional<std::filesystem::path>& requested)
{
    // --plugin wins even when it names nothing; the exists check below then reports that.
    const auto bundle = requested ? requested : defaultBundle();
    if (! bundle)
        throw RenderError (
            "no Tessalumen.vst3 found next to this tool, in ~/.vst3 or in the system's VST3 folders: "
            "build it with scripts/build.sh, install it with scripts/main.sh, or give --plugin PATH");

    std::error_code error;
    if (! std::filesystem::exists (*bundle, error))
        throw RenderError ("cannot load the plug-in " + quoted (*bundle) + ": no such bundle");

    // Both catches turn the host's errors into RenderError, keeping the host's reason.
    try
    {
        return vst3host::PluginModule::load (bundle->string());
    }
    catch (const vst3host::ModuleLoadError& failure)
    {
        throw RenderError ("cannot load the plug-in " + quoted (*bundle) + ": " + failure.reason());
    }
    catch (const vst3host::HostError& failure) // loaded, but its factory is unusable
    {
        throw RenderError ("cannot load the plug-in " + quoted (*bundle) + ": " + failure.what());
    }
}

std::vector<std::uint8_t> readStateFile (const std::filesystem::path& path)
{
    auto bytes = readWholeFile (path, "the state ");
    if (bytes.empty())
        throw RenderError ("cannot read the state " + quoted (path) + ": it is empty");

    // The plug-in quietly ignores a state that is not its own, so the render
    // would go ahead with other settings than the user asked for. Its saved
    // state always opens with the block mark "VC2!".
    if (bytes.size() < 4 || std::memcmp (bytes.data(), "VC2!", 4) != 0)
        throw RenderError (quoted (path) + " is not a saved Tessalumen state (make one with --save-state)");
    return bytes;
}

std::unique_ptr<vst3host::PluginInstance> newInstance (const std::shared_ptr<vst3host::PluginModule>& module)
{
    try
    {
        return std::make_unique<vst3host::PluginInstance> (module);
    }
    catch (const vst3host::HostError& failure)
    {
        throw RenderError (std::string ("the plug-in cannot be instantiated: ") + failure.what());
    }
}
} // namespace

PluginSetup::PluginSetup (const CommandLine& commandLine)
{
    // The state file is checked before the bundle loads: the quicker refusal.
    if (commandLine.state)
        startState = readStateFile (*commandLine.state);

    // Stored even when absent, so that createInstance restores a state only when --state was
    // given.
    statePath = commandLine.state;
    module = loadPlugin (commandLine.plugin);
    // Must come after module and startState are set, because createInstance reads both.
    firstInstance = createInstance();

    parameterChanges = resolveParameterChanges (*firstInstance, commandLine.parameters);

    // Stereo at a fixed rate: the instance that checks and flushes the settings is not tied to any
    // input file's format.
    OfflineRenderer renderer (*firstInstance, 2, firstInstanceRate, commandLine.blockSize);
    renderer.applySettings (parameterChanges);
}

std::unique_ptr<vst3host::PluginInstance> PluginSetup::createInstance() const
{
    auto instance = newInstance (module);
    if (statePath && instance->restoreState (startState) != Steinberg::kResultOk)
        throw RenderError ("the plug-in does not accept the state " + quoted (*statePath));
    return instance;
}

double PluginSetup::reportedTailSeconds() const
{
    const auto reported = firstInstance->tailSamples();
    // Example: 96000 reported samples give 2.0 seconds; an endless tail gives 0.
    return reported == Steinberg::Vst::kInfiniteTail ? 0.0 : reported / firstInstanceRate;
}

void PluginSetup::saveState (const std::filesystem::path& path, bool overwrite) const
{
    const auto bytes = firstInstance->componentState();
    PendingOutputFile file (path, overwrite);
    if (std::fwrite (bytes.data(), 1, bytes.size(), file.stream()) != bytes.size())
        throw RenderError ("cannot write the state " + quoted (path));
    file.commit();
}

long long PluginSetup::tailFrames (const CommandLine& commandLine, const vst3host::PluginInstance& plugin,
                                   double sampleRate)
{
    if (commandLine.tailSeconds)
        return std::llround (*commandLine.tailSeconds * sampleRate);

    const auto reported = plugin.tailSamples();
    if (reported == Steinberg::Vst::kInfiniteTail)
        throw RenderError ("the plug-in reports an endless tail: give its length with --tail SECONDS");
    // The reported sample count is used unchanged; sampleRate is only used to convert --tail.
    return reported;
}

} // namespace render
