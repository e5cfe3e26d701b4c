// tessalumen-render: renders audio files through the Tessalumen VST3 bundle,
// loaded by our own host the way a DAW loads it. See HelpText.cpp.

#include "BatchRenderer.h"
#include "CommandLine.h"
#include "HelpText.h"
#include "PendingOutputFile.h"
#include "PluginSetup.h"
#include "Presets.h"
#include "RenderError.h"
#include "RenderJobs.h"

#include <cstdio>

namespace
{
using namespace render;

int run (const std::vector<std::string>& arguments)
{
    const auto commandLine = CommandLine::parse (arguments);
    if (commandLine.showHelp)
    {
        std::fputs (helpText().c_str(), stdout);
        return 0;
    }

    if (commandLine.listPresets)
    {
        std::fputs (presetListing().c_str(), stdout);
        return 0;
    }

    // Everything that can be refused without loading anything comes first.
    auto jobs = planRenderJobs (commandLine);
    if (commandLine.saveState)
        PendingOutputFile::checkDestination (*commandLine.saveState, commandLine.force);

    BatchRenderer renderer (commandLine, std::move (jobs));
    renderer.checkJobs();

    // The bundle loads only when there is something left to do.
    if (renderer.hasJobs() || commandLine.saveState)
    {
        const PluginSetup setup (commandLine);
        if (commandLine.saveState)
            setup.saveState (*commandLine.saveState, commandLine.force);
        if (renderer.hasJobs())
            renderer.render (setup);
    }

    if (renderer.failures() > 0)
    {
        std::fprintf (stderr, "tessalumen-render: %d of %zu files were not rendered\n", renderer.failures(),
                      commandLine.inputs.size());
        return 1;
    }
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
