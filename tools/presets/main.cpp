// tessalumen-presets: writes the factory presets, from the one list in
// processor/FactoryPresets.h, with the state that the built plug-in saves for
// each: a .vstpreset file for each into a folder, and the presets of the LV2
// bundle.
//
//   tessalumen-presets VST3_BUNDLE LV2_BUNDLE VST3_PRESET_FOLDER

#include "Lv2Presets.h"
#include "PresetStates.h"

#include <PluginModule.h>
#include <SavedStateBytes.h>
#include <VstPresetFile.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

int main (int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf (stderr, "usage: %s VST3_BUNDLE LV2_BUNDLE VST3_PRESET_FOLDER\n", argv[0]);
        return 2;
    }
    try
    {
        const auto module = vst3host::PluginModule::load (argv[1]);
        const auto componentClass = module->findClass ("Audio Module Class");
        if (! componentClass)
            throw std::runtime_error (std::string (argv[1]) + " has no audio component");

        const std::filesystem::path folder (argv[3]);
        std::filesystem::create_directories (folder);
        // Presets renamed or dropped since an earlier run must not linger.
        for (const auto& entry : std::filesystem::directory_iterator (folder))
            if (entry.path().extension() == ".vstpreset")
                std::filesystem::remove (entry.path());
        std::vector<Lv2Preset> lv2Presets;
        for (const auto& preset : factoryPresets)
        {
            const auto state = componentStateFor (module, preset);
            const auto bytes = vst3host::makePresetFile (*componentClass, state);
            const auto file = folder / (std::string (preset.name) + ".vstpreset");
            std::ofstream stream (file, std::ios::binary | std::ios::trunc);
            stream.write (reinterpret_cast<const char*> (bytes.data()), (std::streamsize) bytes.size());
            if (! stream)
                throw std::runtime_error ("cannot write " + file.string());
            lv2Presets.push_back ({&preset, processorBlock (state)});
        }
        writeLv2Presets (argv[2], TESSALUMEN_LV2_URI, lv2Presets);
        std::printf ("%zu factory presets into %s and %s\n", factoryPresets.size(), argv[3], argv[2]);
    }
    catch (const std::exception& error)
    {
        std::fprintf (stderr, "tessalumen-presets: %s\n", error.what());
        return 1;
    }
    return 0;
}
