// Opens the plug-in's window the way a Linux DAW does, through the VST3 view
// interface embedded into an X11 window of our own host, and saves what the
// screen shows. Run it under a display, e.g. xvfb-run:
//
//   xvfb-run -a tessalumen-host-screenshot <bundle> <out.png>

#include <EditorWindow.h>
#include <HostError.h>
#include <PluginInstance.h>
#include <PluginModule.h>
#include <PluginView.h>

#include <chrono>
#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: tessalumen-host-screenshot <bundle> <out.png>\n";
        return 2;
    }

    try
    {
        vst3host::PluginInstance plugin (vst3host::PluginModule::load (argv[1]));
        const auto view = plugin.createView();
        if (view == nullptr)
            throw vst3host::HostError ("the plug-in offers no editor view");

        vst3host::EditorWindow window (*view);

        // The editor paints from its own timer once it is on screen.
        for (int tries = 0; tries < 100 && window.screenshot().isUniform(); ++tries)
            window.pump (std::chrono::milliseconds (50));
        window.pump (std::chrono::milliseconds (300));

        window.saveScreenshot (argv[2]);
        std::cout << argv[2] << " (" << window.width() << " x " << window.height() << ")\n";
        return 0;
    }
    catch (const std::exception& e)
    {
        std::cerr << "tessalumen-host-screenshot: " << e.what() << "\n";
        return 1;
    }
}
