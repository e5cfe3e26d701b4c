// tessalumen-render: renders WAV files through the Tessalumen VST3 bundle,
// loaded by our own host the way a DAW loads it. See HelpText.cpp.

#include "BundleLocation.h"
#include "CommandLine.h"
#include "FileBytes.h"
#include "HelpText.h"
#include "OfflineRenderer.h"
#include "ParameterSettings.h"
#include "PendingOutputFile.h"
#include "ProgressBar.h"
#include "QuotedPath.h"
#include "RenderError.h"
#include "WavReader.h"
#include "WavWriter.h"

#include <HostError.h>
#include <PluginInstance.h>
#include <PluginModule.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
using namespace render;

std::vector<std::uint8_t> readStateFile (const std::filesystem::path& path)
{
    auto bytes = readWholeFile (path, "the state ");
    if (bytes.empty())
        throw RenderError ("cannot read the state " + quoted (path) + ": it is empty");
    return bytes;
}

std::shared_ptr<vst3host::PluginModule> loadPlugin (const std::optional<std::filesystem::path>& requested)
{
    const auto bundle = requested ? requested : defaultBundle();
    if (! bundle)
        throw RenderError ("no Tessalumen.vst3 found next to this tool or in ~/.vst3: build it with "
                           "scripts/build.sh, install it with scripts/main.sh, or give --plugin PATH");

    std::error_code error;
    if (! std::filesystem::exists (*bundle, error))
        throw RenderError ("cannot load the plug-in " + quoted (*bundle) + ": no such bundle");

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

void restoreState (vst3host::PluginInstance& plugin, const std::filesystem::path& path)
{
    const auto bytes = readStateFile (path);

    // The plug-in quietly ignores a state that is not its own, so the render
    // would go ahead with other settings than the user asked for. Its saved
    // state always opens with the block mark "VC2!".
    if (bytes.size() < 4 || std::memcmp (bytes.data(), "VC2!", 4) != 0)
        throw RenderError (quoted (path) + " is not a saved Tessalumen state (make one with --save-state)");

    if (plugin.restoreState (bytes) != Steinberg::kResultOk)
        throw RenderError ("the plug-in does not accept the state " + quoted (path));
}

void saveState (const vst3host::PluginInstance& plugin, const std::filesystem::path& path, bool force)
{
    const auto bytes = plugin.componentState();
    PendingOutputFile file (path, force);
    if (std::fwrite (bytes.data(), 1, bytes.size(), file.stream()) != bytes.size())
        throw RenderError ("cannot write the state " + quoted (path));
    file.commit();
}

long long tailFrames (const CommandLine& commandLine, const vst3host::PluginInstance& plugin,
                      double sampleRate)
{
    if (commandLine.tailSeconds)
        return std::llround (*commandLine.tailSeconds * sampleRate);

    const auto reported = plugin.tailSamples();
    if (reported == Steinberg::Vst::kInfiniteTail)
        throw RenderError ("the plug-in reports an endless tail: give its length with --tail SECONDS");
    return reported;
}

void renderFile (const CommandLine& commandLine, const WavAudio& input, vst3host::PluginInstance& plugin,
                 OfflineRenderer& renderer)
{
    const auto tail = tailFrames (commandLine, plugin, input.sampleRate);

    PendingOutputFile output (*commandLine.output, commandLine.force);
    WavWriter writer (output.stream(), input.numChannels(), input.sampleRate, commandLine.outputEncoding);
    {
        ProgressBar progressBar (input.numFrames() + tail, input.sampleRate);
        renderer.render (input, tail, writer, [&] (long long done, long long) { progressBar.update (done); });
    }
    writer.finish();
    output.commit();

    if (writer.clippedSamples() > 0)
        std::fprintf (stderr,
                      "tessalumen-render: warning: %lld samples went beyond full scale and were clipped "
                      "(--bits 32f keeps them, a lower --mix or a quieter input avoids them)\n",
                      writer.clippedSamples());
}

int run (const std::vector<std::string>& arguments)
{
    const auto commandLine = CommandLine::parse (arguments);
    if (commandLine.showHelp)
    {
        std::fputs (helpText(), stdout);
        return 0;
    }

    // Everything that can be refused without loading anything comes first.
    if (commandLine.output)
        PendingOutputFile::checkDestination (*commandLine.output, commandLine.force);
    if (commandLine.saveState)
        PendingOutputFile::checkDestination (*commandLine.saveState, commandLine.force);
    if (commandLine.output && commandLine.saveState &&
        std::filesystem::absolute (*commandLine.output) == std::filesystem::absolute (*commandLine.saveState))
        throw usageError ("the output and the --save-state file must differ");

    std::optional<WavAudio> input;
    if (commandLine.input)
    {
        input = readWavFile (*commandLine.input);
        if (input->numChannels() > 2)
            throw RenderError (quoted (*commandLine.input) + " has " + std::to_string (input->numChannels()) +
                               " channels: the plug-in takes mono or stereo");
    }

    const auto module = loadPlugin (commandLine.plugin);
    vst3host::PluginInstance plugin (module);

    if (commandLine.state)
        restoreState (plugin, *commandLine.state);

    const auto changes = resolveParameterChanges (plugin, commandLine.parameters);

    // A state alone is made at the rate and layout a DAW would most likely use.
    const auto sampleRate = input ? input->sampleRate : 48000.0;
    const auto numChannels = input ? input->numChannels() : 2;
    OfflineRenderer renderer (plugin, numChannels, sampleRate, commandLine.blockSize);
    renderer.applySettings (changes);

    if (commandLine.saveState)
        saveState (plugin, *commandLine.saveState, commandLine.force);

    if (input)
        renderFile (commandLine, *input, plugin, renderer);

    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    try
    {
        return run (std::vector<std::string> (argv + 1, argv + argc));
    }
    catch (const RenderError& error)
    {
        std::fprintf (stderr, "tessalumen-render: %s\n", error.what());
        return error.exitStatus();
    }
    catch (const std::exception& error)
    {
        std::fprintf (stderr, "tessalumen-render: %s\n", error.what());
        return 1;
    }
}
