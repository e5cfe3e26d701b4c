// Renders the plug-in's artwork (background and knob filmstrips) into the resources folder,
// optionally with preview pictures, or checks that the committed files are what it renders.
//
//   tessalumen-artgen <resources-dir> [<preview-dir>]
//   tessalumen-artgen --check <resources-dir>

#include "BackgroundPainter.h"
#include "ContactSheet.h"
#include "FilmstripRenderer.h"
#include "PngEncoder.h"

#include <cstring>
#include <iostream>

namespace
{
// One output file: its resource name and its encoded PNG bytes.
struct RenderedFile
{
    juce::String name;
    std::vector<uint8_t> bytes;

    // What a reader of the file will see, so the previews show the pictures as encoded.
    juce::Image decoded() const { return juce::ImageFileFormat::loadFrom (bytes.data(), bytes.size()); }
};

// Everything is rendered in memory in a fixed order. writePreviews relies on indices 1 to 3 being
// small A, small B and the large strip.
std::vector<RenderedFile> renderArtwork()
{
    PngEncoder::Options backgroundOptions;
    backgroundOptions.withColourSpaceChunks = true;
    // Only the background gets colour-space chunks and eight IDAT chunks; the strips use default
    // options.
    backgroundOptions.idatChunkCount = 8;
    const PngEncoder::Options stripOptions;

    return {
        {"background.png", PngEncoder::encode (BackgroundPainter::render(), backgroundOptions)},
        {"knobSmallA.png",
         PngEncoder::encode (FilmstripRenderer::render (KnobPainter (KnobLook::lightSmall()), 100),
                             stripOptions)},
        {"knobSmallB.png",
         PngEncoder::encode (FilmstripRenderer::render (KnobPainter (KnobLook::darkSmall()), 100),
                             stripOptions)},
        {"knobLarge.png",
         PngEncoder::encode (FilmstripRenderer::render (KnobPainter (KnobLook::bluegreyFluted()), 200),
                             stripOptions)},
    };
}

// Throws on failure; main catches it, prints the message and exits with 1.
void writeFile (const juce::File& file, const void* data, size_t size)
{
    if (! file.replaceWithData (data, size))
        throw std::runtime_error ("cannot write " + file.getFullPathName().toStdString());
    std::cout << file.getFullPathName() << ": " << size << " bytes\n";
}

void writePreview (const juce::Image& image, const juce::File& file)
{
    // Previews use the framework's own PNG writer, since they are never compared byte for byte.
    juce::MemoryOutputStream out;
    if (! juce::PNGImageFormat().writeImageToStream (image, out))
        throw std::runtime_error ("cannot encode " + file.getFullPathName().toStdString());
    writeFile (file, out.getData(), out.getDataSize());
}

void writePreviews (const std::vector<RenderedFile>& files, const juce::File& folder)
{
    const auto smallA = files[1].decoded();
    const auto smallB = files[2].decoded();
    const auto large = files[3].decoded();

    // The window itself is pictured by tessalumen-editor-snapshot once the new
    // artwork is embedded.
    folder.createDirectory();
    // Frames 0, 25, 49, 50, 75 and 99 show both ends and the two frames either side of twelve
    // o'clock.
    writePreview (ContactSheet::render (
                      {{"knobSmallA", smallA, 60}, {"knobSmallB", smallB, 60}, {"knobLarge", large, 90}},
                      {0, 25, 49, 50, 75, 99}),
                  folder.getChildFile ("knob-filmstrips.png"));
}

int generate (const juce::File& resources, const juce::File& previews)
{
    const auto files = renderArtwork();
    for (const auto& file : files)
        writeFile (resources.getChildFile (file.name), file.bytes.data(), file.bytes.size());

    // A default-constructed File means no preview folder was given.
    if (previews != juce::File())
        writePreviews (files, previews);
    return 0;
}

int check (const juce::File& resources)
{
    int stale = 0;
    for (const auto& file : renderArtwork())
    {
        juce::MemoryBlock committed;
        const auto path = resources.getChildFile (file.name);
        // A missing file counts as stale because loading it fails. The size test comes before
        // memcmp so that only equal lengths are compared.
        if (! path.loadFileAsData (committed) || committed.getSize() != file.bytes.size() ||
            std::memcmp (committed.getData(), file.bytes.data(), file.bytes.size()) != 0)
        {
            std::cout << path.getFullPathName() << " differs from what the generator renders\n";
            ++stale;
        }
    }

    if (stale > 0)
        std::cout << "regenerate with scripts/generate-resources.sh\n";
    // Exit status is 0 only when every file matches.
    return stale == 0 ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    const juce::StringArray args (argv + 1, argc - 1);
    // Check mode needs exactly two arguments with "--check" first.
    const bool checking = args.size() == 2 && args[0] == "--check";
    // Rejects no arguments, more than two, or any other leading option; a lone "--check" also
    // lands here. args[0] is read only after the empty test.
    if (args.isEmpty() || args.size() > 2 || (args[0].startsWith ("--") && ! checking))
    {
        std::cerr << "usage: tessalumen-artgen <resources-dir> [<preview-dir>]\n"
                     "       tessalumen-artgen --check <resources-dir>\n";
        return 2;
    }

    // Kept alive for the whole run, so the framework's GUI side is up before any image or font is
    // made.
    juce::ScopedJuceInitialiser_GUI juce;
    const auto cwd = juce::File::getCurrentWorkingDirectory();

    try
    {
        if (checking)
            return check (cwd.getChildFile (args[1]));
        // The preview folder is optional; a single argument renders only the resources.
        return generate (cwd.getChildFile (args[0]),
                         args.size() == 2 ? cwd.getChildFile (args[1]) : juce::File());
    }
    catch (const std::exception& e)
    {
        std::cerr << "tessalumen-artgen: " << e.what() << "\n";
        return 1;
    }
}
