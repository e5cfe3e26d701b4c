// The first prepareToPlay of a process, and one more instance's after it.
// Run once per process: the first call pays for everything nothing has made
// yet (the rooms' spectra at this rate and block size, transform plans,
// resampling), which a benchmark that prepared before could not show.
//
//   tessalumen_first_prepare RATE BLOCK

#include "Measure.h"
#include "PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: %s RATE BLOCK\n", argv[0]);
        return 2;
    }
    const auto rate = std::atof (argv[1]);
    const auto blockSize = std::atoi (argv[2]);
    if (rate < 8000.0 || rate > 384000.0 || blockSize < 1)
    {
        std::fprintf (stderr, "the rate must be 8000 to 384000 Hz and the block at least 1 sample\n");
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    TessalumenAudioProcessor first, another;
    const auto t0 = wallSeconds();
    first.prepareToPlay (rate, blockSize);
    const auto t1 = wallSeconds();
    another.prepareToPlay (rate, blockSize);
    const auto t2 = wallSeconds();
    std::printf ("%8.0f Hz %5d | first prepareToPlay %7.1f ms | another instance %6.1f ms\n", rate, blockSize,
                 1000.0 * (t1 - t0), 1000.0 * (t2 - t1));
    return 0;
}
