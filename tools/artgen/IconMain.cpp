// Renders the standalone application's icon as PNG files in the layout of an
// icon theme, ready to be copied under .../icons/hicolor:
//
//   tessalumen-icongen <folder> <N>...   writes <folder>/<N>x<N>/apps/tessalumen.png

#include "AppIconPainter.h"
#include "PngEncoder.h"

#include <iostream>

int main (int argc, char** argv)
{
    const juce::StringArray args (argv + 1, argc - 1);
    juce::Array<int> sizes;
    for (int i = 1; i < args.size(); ++i)
        sizes.add (args[i].containsOnly ("0123456789") ? args[i].getIntValue() : 0);
    if (sizes.isEmpty() || sizes.contains (0))
    {
        std::cerr << "usage: tessalumen-icongen <folder> <size-in-pixels>...\n";
        return 2;
    }

    // As in the artwork generator: the framework's graphics expect its GUI side
    // to be up, though they need no display.
    juce::ScopedJuceInitialiser_GUI juce;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);

    for (const int size : sizes)
    {
        const auto bytes = PngEncoder::encode (AppIconPainter::render (size), PngEncoder::Options());
        const auto file = folder.getChildFile (juce::String (size) + "x" + juce::String (size))
                              .getChildFile ("apps/tessalumen.png");
        if (! file.getParentDirectory().createDirectory() ||
            ! file.replaceWithData (bytes.data(), bytes.size()))
        {
            std::cerr << "tessalumen-icongen: cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
    }
    return 0;
}
