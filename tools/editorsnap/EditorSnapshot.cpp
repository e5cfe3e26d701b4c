// Renders the plug-in window offscreen, the way the host would show it, into PNG files:
//   tessalumen-editor-snapshot [output-folder]      (default: docs/images)
// writes editor.png (1x) and editor@2x.png (2x, as on a high-density display).

#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>
#include <memory>

#include "PluginProcessor.h"

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    if (! (out.openedOk() && png.writeImageToStream (image, out)))
        return false;

    // The stream buffers; a failed write of the last bytes shows up only here.
    out.flush();
    return out.getStatus().wasOk();
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    const auto folder =
        juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : "docs/images");
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << '\n';
        return 1;
    }

    TessalumenAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());

    int failures = 0;
    for (const auto& [scale, name] : {std::pair{1.0f, "editor.png"}, std::pair{2.0f, "editor@2x.png"}})
    {
        const auto file = folder.getChildFile (name);
        const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, scale);
        if (writePng (image, file))
        {
            std::cout << file.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight()
                      << ")\n";
        }
        else
        {
            std::cerr << "cannot write " << file.getFullPathName() << '\n';
            ++failures;
        }
    }

    // The editor must go before the processor it refers to.
    editor.reset();
    return failures == 0 ? 0 : 1;
}
