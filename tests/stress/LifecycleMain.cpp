// One load-process-unload cycle of the bundle, small enough to run under
// valgrind: load the module, create an instance, prepare it, process a few
// blocks with parameter changes, save and restore the state, open nothing,
// then destroy the instance and unload the module.

#include <AudioBuffer.h>
#include <ParameterChanges.h>
#include <PluginInstance.h>
#include <PluginModule.h>

#include <cmath>
#include <cstdio>
#include <exception>

int main()
{
    try
    {
        auto module = vst3host::PluginModule::load (TESSALUMEN_BUNDLE_PATH);
        {
            vst3host::PluginInstance plugin (module);
            plugin.startProcessing (48000.0, 512);

            vst3host::AudioBuffer audio (2, 512);
            vst3host::ParameterChanges changes;
            for (int block = 0; block < 16; ++block)
            {
                for (int c = 0; c < 2; ++c)
                    audio.channel (c)[0] = block == 0 ? 1.0f : 0.0f;
                // Bypass on for one block, then off again.
                changes.add (0x62797073, 0, block == 4 ? 1.0 : 0.0);
                plugin.process (audio, audio, 512, &changes);
                changes.clear();

                for (int c = 0; c < 2; ++c)
                    for (const auto sample : audio.channel (c))
                        if (! std::isfinite (sample))
                            return 1;
            }

            const auto state = plugin.componentState();
            plugin.restoreState (state);
            plugin.stopProcessing();
        }
        module.reset();
    }
    catch (const std::exception& e)
    {
        std::fprintf (stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
