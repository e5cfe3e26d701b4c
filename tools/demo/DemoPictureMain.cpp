// tessalumen-demo-picture: draws the dry demo signal against its renders
// through the reverb types into one PNG picture.
//
//   tessalumen-demo-picture [--caption TEXT] OUTPUT.png DRY.wav NAME=WET.wav ...

#include "DryWetPicture.h"

#include <DecodedAudio.h>
#include <PendingOutputFile.h>
#include <QuotedPath.h>
#include <RenderError.h>

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdio>

namespace
{
// Mixes every channel down to mono by averaging: stereo samples of 0.5 and -0.1 become 0.2.
demo::DryWetPicture::Signal load (const juce::String& name, const juce::String& path)
{
    const auto audio = render::readAudioFile (path.toStdString());
    demo::DryWetPicture::Signal signal{name, std::vector<float> ((std::size_t) audio.numFrames()),
                                       audio.sampleRate};
    for (const auto& channel : audio.channels)
        for (std::size_t i = 0; i < channel.size(); ++i)
            signal.mono[i] += channel[i] / (float) audio.numChannels();
    return signal;
}

// The picture is encoded fully in memory first, so an encoding failure throws before the output
// file is opened.
void writePng (const juce::Image& image, const juce::String& path)
{
    juce::MemoryOutputStream png;
    if (! juce::PNGImageFormat().writeImageToStream (image, png))
        throw render::RenderError ("cannot encode the picture");

    render::PendingOutputFile output (path.toStdString(), true);
    if (std::fwrite (png.getData(), 1, png.getDataSize(), output.stream()) != png.getDataSize())
        throw render::RenderError ("cannot write " + render::quoted (path.toStdString()));
    // Reached only after a complete write; a short write throws before commit.
    output.commit();
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser; // fonts

    juce::StringArray arguments;
    juce::String caption;
    // --caption takes the next argument wherever it appears. A final --caption with nothing after
    // it is kept as an ordinary argument.
    for (int i = 1; i < argc; ++i)
    {
        if (juce::String (argv[i]) == "--caption" && i + 1 < argc)
            caption = juce::String::fromUTF8 (argv[++i]);
        else
            arguments.add (juce::String::fromUTF8 (argv[i]));
    }

    // The output, the dry file and at least one wet file are needed.
    if (arguments.size() < 3)
    {
        std::fprintf (
            stderr, "usage: tessalumen-demo-picture [--caption TEXT] OUTPUT.png DRY.wav NAME=WET.wav ...\n");
        return 2;
    }

    // A RenderError from loading, rendering or writing is printed and gives exit status 1; a usage
    // error gives 2.
    try
    {
        const auto dry = load ("Dry", arguments[1]);
        std::vector<demo::DryWetPicture::Signal> wet;
        // Splits each argument at its first '=': Hall=a=b.wav gives the name Hall and the path
        // a=b.wav.
        for (int i = 2; i < arguments.size(); ++i)
            wet.push_back (load (arguments[i].upToFirstOccurrenceOf ("=", false, false),
                                 arguments[i].fromFirstOccurrenceOf ("=", false, false)));

        writePng (demo::DryWetPicture::render (dry, wet, caption), arguments[0]);
    }
    catch (const render::RenderError& error)
    {
        std::fprintf (stderr, "tessalumen-demo-picture: %s\n", error.what());
        return 1;
    }
    return 0;
}
