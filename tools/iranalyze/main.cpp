// tessalumen-iranalyze: room-acoustic parameters of impulse-response WAV files.
//
//   tessalumen-iranalyze [--markdown] [--labels "A,B,..."] [--plot out.png] file.wav ...
//
// Prints T30, EDT and C80 per octave band (125 Hz to 8 kHz) for each file, and
// the texture of its tail: when the echo density becomes dense like noise and
// how periodic (flutter-like) the tail is; as plain text or as Markdown tables.
// Can draw the bands' energy decay curves of all files into one PNG picture.

#include "DecayAnalysis.h"
#include "DecayPlot.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <array>
#include <cmath>
#include <cstdio>

namespace
{
using LoadedImpulse = DecayPlot::Entry;

// Decodes the file with JUCE's WAV reader and keeps only channel 0, converted to double. It
// returns false when no reader can be made, the file holds no samples or the read fails. In each
// of those cases `samples` and `sampleRate` are left as they were.
bool readMonoWav (const juce::File& file, std::vector<double>& samples, double& sampleRate)
{
    juce::WavAudioFormat wav;
    // The `true` argument lets the reader delete the released stream if opening fails. A file that
    // is not a WAV, or that cannot be opened, gives a null reader, which is caught on the next
    // line.
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (file.createInputStream().release(), true));
    if (reader == nullptr || reader->lengthInSamples <= 0)
        return false;
    const auto length = static_cast<int> (reader->lengthInSamples);
    juce::AudioBuffer<float> buffer (static_cast<int> (reader->numChannels), length);
    if (! reader->read (&buffer, 0, length, 0, true, true))
        return false;
    samples.resize (static_cast<std::size_t> (length));
    for (int i = 0; i < length; ++i)
        samples[static_cast<std::size_t> (i)] = buffer.getSample (0, i);
    sampleRate = reader->sampleRate;
    return true;
}

// NaN stands for a value the analysis could not give and prints as "n/a". Any other value prints
// with a fixed number of decimals, so 1.234 with 2 decimals gives "1.23".
juce::String cell (double value, int decimals)
{
    return std::isnan (value) ? juce::String ("n/a") : juce::String (value, decimals);
}

// Times after the onset at which the tables show the echo density.
constexpr std::array<double, 4> echoDensityReadingsSeconds{0.020, 0.050, 0.100, 0.200};

// Seconds become whole milliseconds, so 0.0837 s prints as "84". NaN prints as "n/a", like `cell`.
juce::String milliseconds (double seconds)
{
    return std::isnan (seconds) ? juce::String ("n/a") : juce::String (juce::roundToInt (1000.0 * seconds));
}

// The threshold is inclusive, so a periodicity of exactly 0.15 still counts as noise-like. A NaN
// value, from a segment that was too short, gets no verdict.
juce::String noiseLikeVerdict (const iranalysis::TailPeriodicity& periodicity)
{
    if (std::isnan (periodicity.value))
        return "n/a";
    return periodicity.value <= iranalysis::maxNoiseLikePeriodicity ? "yes" : "no";
}

// Prints two indented lines. The first gives the time the tail turns dense and the echo density
// looked up at each of the four reading times. The second gives the periodicity with its period,
// its segment and the verdict.
void printTailTexture (const iranalysis::ImpulseAnalysis& a)
{
    std::printf ("  echo density: dense (>= %.1f) from %s ms;", iranalysis::denseEchoDensity,
                 milliseconds (a.denseAfterSeconds).toRawUTF8());
    for (double t : echoDensityReadingsSeconds)
        std::printf (" %s at %.0f ms", cell (iranalysis::echoDensityAt (a.echoDensity, t), 2).toRawUTF8(),
                     1000.0 * t);
    const auto& p = a.periodicity;
    // The period is scaled to milliseconds before `cell`, so a NaN period stays NaN and prints as
    // "n/a".
    std::printf (
        "\n  periodicity: %s at %s ms period, 1-8 kHz from %s ms for %s ms; noise-like (<= %.2f): %s\n",
        cell (p.value, 2).toRawUTF8(), cell (1000.0 * p.periodSeconds, 1).toRawUTF8(),
        milliseconds (p.startSeconds).toRawUTF8(), milliseconds (p.lengthSeconds).toRawUTF8(),
        iranalysis::maxNoiseLikePeriodicity, noiseLikeVerdict (p).toRawUTF8());
}

void printText (const std::vector<LoadedImpulse>& impulses)
{
    for (const auto& impulse : impulses)
    {
        const auto& a = impulse.analysis;
        // Length and onset are sample counts, so they are divided by the sample rate. An onset of
        // 480 samples at 48 kHz prints as 10.0 ms.
        std::printf ("%s %s: %.3f s, direct sound at %.1f ms\n", impulse.item.toRawUTF8(),
                     impulse.name.toRawUTF8(), static_cast<double> (a.length) / a.sampleRate,
                     1000.0 * static_cast<double> (a.onset) / a.sampleRate);
        std::printf ("  %8s %8s %8s %8s\n", "band Hz", "T30 s", "EDT s", "C80 dB");
        for (const auto& band : a.bands)
            std::printf ("  %8.0f %8s %8s %8s\n", band.centreHz, cell (band.t30, 2).toRawUTF8(),
                         cell (band.edt, 2).toRawUTF8(), cell (band.c80, 1).toRawUTF8());
        printTailTexture (a);
        std::printf ("\n");
    }
}

// `measure` is a pointer to a member, so one function prints the T30, EDT and C80 tables. The
// header columns come from `octaveBandCentresHz`, but the row cells come from each analysis's
// `bands`. The cells line up only while both have the same count and order.
void printMarkdownTable (const std::vector<LoadedImpulse>& impulses, const char* title, int decimals,
                         double iranalysis::BandDecay::*measure)
{
    std::printf ("%s\n\n| Item | Reverb type |", title);
    // Centres below 1 kHz print in Hz and the rest in kHz: 500 gives "500 Hz" and 2000 gives "2
    // kHz".
    for (double centre : iranalysis::octaveBandCentresHz)
        std::printf (centre < 1000.0 ? " %.0f Hz |" : " %.0f kHz |",
                     centre < 1000.0 ? centre : centre / 1000.0);
    // In the Markdown alignment row the two text columns stay left-aligned and every numeric
    // column is right-aligned with "---:".
    std::printf ("\n|---|---|");
    for (std::size_t i = 0; i < iranalysis::octaveBandCentresHz.size(); ++i)
        std::printf ("---:|");
    std::printf ("\n");
    for (const auto& impulse : impulses)
    {
        std::printf ("| %s | %s |", impulse.item.toRawUTF8(), impulse.name.toRawUTF8());
        for (const auto& band : impulse.analysis.bands)
            std::printf (" %s |", cell (band.*measure, decimals).toRawUTF8());
        std::printf ("\n");
    }
    std::printf ("\n");
}

void printEchoDensityTable (const std::vector<LoadedImpulse>& impulses)
{
    // Same columns as the plain-text echo density line: the time the tail turns dense, then one
    // reading per entry of `echoDensityReadingsSeconds`.
    std::printf ("Echo density (normalised, 1 = Gaussian noise)\n\n| Item | Reverb type | Dense from (ms) |");
    for (double t : echoDensityReadingsSeconds)
        std::printf (" At %.0f ms |", 1000.0 * t);
    std::printf ("\n|---|---|---:|");
    for (std::size_t i = 0; i < echoDensityReadingsSeconds.size(); ++i)
        std::printf ("---:|");
    std::printf ("\n");
    for (const auto& impulse : impulses)
    {
        const auto& a = impulse.analysis;
        std::printf ("| %s | %s | %s |", impulse.item.toRawUTF8(), impulse.name.toRawUTF8(),
                     milliseconds (a.denseAfterSeconds).toRawUTF8());
        for (double t : echoDensityReadingsSeconds)
            std::printf (" %s |", cell (iranalysis::echoDensityAt (a.echoDensity, t), 2).toRawUTF8());
        std::printf ("\n");
    }
    std::printf ("\n");
}

void printPeriodicityTable (const std::vector<LoadedImpulse>& impulses)
{
    // The header and the alignment row are printed in one call. The threshold appears in the title
    // so the "Noise-like" column can be read against it.
    std::printf ("Tail periodicity (1-8 kHz, noise-like up to %.2f)\n\n"
                 "| Item | Reverb type | Periodicity | Period (ms) | From (ms) | Length (ms) | Noise-like |\n"
                 "|---|---|---:|---:|---:|---:|---|\n",
                 iranalysis::maxNoiseLikePeriodicity);
    for (const auto& impulse : impulses)
    {
        const auto& p = impulse.analysis.periodicity;
        std::printf ("| %s | %s | %s | %s | %s | %s | %s |\n", impulse.item.toRawUTF8(),
                     impulse.name.toRawUTF8(), cell (p.value, 2).toRawUTF8(),
                     cell (1000.0 * p.periodSeconds, 1).toRawUTF8(),
                     milliseconds (p.startSeconds).toRawUTF8(), milliseconds (p.lengthSeconds).toRawUTF8(),
                     noiseLikeVerdict (p).toRawUTF8());
    }
    std::printf ("\n");
}
} // namespace

// Returns 2 when no input is given, 1 when an input cannot be read or the picture cannot be
// written, and 0 otherwise. Every file is loaded and analysed before anything is printed.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser; // fonts for the picture

    juce::File plotFile;
    juce::StringArray labels;
    juce::Array<juce::File> inputs;
    bool markdown = false;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String argument (argv[i]);
        // An option is taken with its value only when a next argument exists. A trailing "--plot"
        // or "--labels" falls through to the last branch and is treated as an input file name.
        if (argument == "--plot" && i + 1 < argc)
            plotFile = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (argument == "--labels" && i + 1 < argc)
            labels.addTokens (argv[++i], ",", "");
        else if (argument == "--markdown")
            markdown = true;
        else
            inputs.add (juce::File::getCurrentWorkingDirectory().getChildFile (argument));
    }
    if (inputs.isEmpty())
    {
        std::fprintf (stderr,
                      "usage: tessalumen-iranalyze [--markdown] [--labels \"A,B,...\"] [--plot out.png] "
                      "file.wav ...\n");
        return 2;
    }

    std::vector<LoadedImpulse> impulses;
    for (int i = 0; i < inputs.size(); ++i)
    {
        std::vector<double> samples;
        double sampleRate = 0.0;
        // The first unreadable file ends the run, before any table is printed.
        if (! readMonoWav (inputs[i], samples, sampleRate))
        {
            std::fprintf (stderr, "cannot read %s\n", inputs[i].getFullPathName().toRawUTF8());
            return 1;
        }
        // The fields follow the order of `DecayPlot::Entry`: the file name without extension
        // becomes the "Item" column and the label becomes "Reverb type".
        impulses.push_back ({inputs[i].getFileNameWithoutExtension(),
                             i < labels.size() ? labels[i].trim() : juce::String(),
                             iranalysis::analyseImpulse (samples, sampleRate)});
    }

    if (markdown)
    {
        printMarkdownTable (impulses, "T30 (s)", 2, &iranalysis::BandDecay::t30);
        printMarkdownTable (impulses, "EDT (s)", 2, &iranalysis::BandDecay::edt);
        printMarkdownTable (impulses, "C80 (dB)", 1, &iranalysis::BandDecay::c80);
        printEchoDensityTable (impulses);
        printPeriodicityTable (impulses);
    }
    else
    {
        printText (impulses);
    }

    // The picture is written only when "--plot" was given, and only after the tables. So a write
    // failure still leaves the printed output in place.
    if (plotFile != juce::File())
    {
        if (! DecayPlot::writePng (impulses, plotFile))
        {
            std::fprintf (stderr, "cannot write %s\n", plotFile.getFullPathName().toRawUTF8());
            return 1;
        }
    }
    return 0;
}
