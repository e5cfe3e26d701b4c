// tessalumen-demo-signal: writes the dry demo signal (claps, plucked notes,
// a spoken-like phrase) as a 48 kHz stereo 24-bit WAV file.
//
//   tessalumen-demo-signal OUTPUT.wav

#include "DemoSignal.h"

#include <AudioFileWriter.h>
#include <PendingOutputFile.h>
#include <RenderError.h>

#include <cstdio>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: tessalumen-demo-signal OUTPUT.wav\n");
        return 2;
    }

    try
    {
        constexpr double sampleRate = 48000.0;
        const auto signal = demo::synthesiseDemoSignal (sampleRate);

        const auto numFrames = static_cast<int> (signal[0].size());
        render::PendingOutputFile output (argv[1], true);
        render::AudioFileWriter writer (output.descriptor(), argv[1],
                                        {render::Container::wav, render::SampleEncoding::pcm24}, 2,
                                        sampleRate, numFrames);
        const float* channels[] = {signal[0].data(), signal[1].data()};
        writer.write (channels, numFrames);
        writer.finish();
        output.commit();
    }
    catch (const render::RenderError& error)
    {
        std::fprintf (stderr, "tessalumen-demo-signal: %s\n", error.what());
        return 1;
    }
    return 0;
}
