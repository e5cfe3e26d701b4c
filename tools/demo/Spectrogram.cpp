/*
 * Computes the whole dB grid in the constructor: for each column it takes a 2048-sample frame
 * centred on that column's stretch, applies a Hann window, transforms it and keeps the loudest bin
 * inside each row's band. The band of each row is fixed before the column loop, and loudest is
 * raised with every cell written, so loudestDb needs no further pass.
 */
#include "Spectrogram.h"

#include <juce_dsp/juce_dsp.h>

namespace demo
{

namespace
{
constexpr int fftOrder = 11;
constexpr int fftSize = 1 << fftOrder;
constexpr float silenceDb = -200.0f;
} // namespace

Spectrogram::Spectrogram (const std::vector<float>& mono, double sampleRate, long long framesShown,
                          int columns, int rows, double lowHz, double highHz)
    : numColumns (columns)
    , numRows (rows)
    , levels (static_cast<std::size_t> (columns * rows), silenceDb)
{
    juce::dsp::FFT fft (fftOrder);
    juce::dsp::WindowingFunction<float> window (fftSize, juce::dsp::WindowingFunction<float>::hann, false);
    // The frequency-only transform works in place and needs room for twice fftSize floats.
    std::vector<float> buffer (2 * fftSize);
    const auto binHz = sampleRate / fftSize;

    // The band of each row, as a range of bins; at least one bin, so low rows repeat rather than gap.
    std::vector<std::pair<int, int>> bands;
    for (int r = 0; r < rows; ++r)
    {
        // Row edges are geometric, 50 Hz times 320 to the power r / rows: over 86 rows each row
        // spans a ratio of about 1.07, narrower than one 23.4 Hz bin at 48 kHz, so low rows share
        // bins.
        const auto edge = [&] (double position)
        { return lowHz * std::pow (highHz / lowHz, position / rows); };
        const auto first = juce::jlimit (1, fftSize / 2, (int) std::floor (edge (r) / binHz));
        const auto last = juce::jlimit (first, fftSize / 2, (int) std::ceil (edge (r + 1) / binHz));
        bands.emplace_back (first, last);
    }

    // Full scale of a sine after the Hann window (coherent gain 1/2) is a bin of fftSize / 4.
    const auto reference = fftSize / 4.0f;

    for (int c = 0; c < columns; ++c)
    {
        // Samples before the start or past the end of mono stay zero, so edge columns and columns
        // past a short signal read quieter or silent.
        const auto centre = (long long) ((c + 0.5) * (double) framesShown / columns);
        std::fill (buffer.begin(), buffer.end(), 0.0f);
        for (int i = 0; i < fftSize; ++i)
            if (const auto at = centre - fftSize / 2 + i; at >= 0 && at < (long long) mono.size())
                buffer[(std::size_t) i] = mono[(std::size_t) at];

        window.multiplyWithWindowingTable (buffer.data(), fftSize);
        fft.performFrequencyOnlyForwardTransform (buffer.data(), true);

        for (int r = 0; r < rows; ++r)
        {
            float magnitude = 0.0f;
            for (int bin = bands[(std::size_t) r].first; bin <= bands[(std::size_t) r].second; ++bin)
                magnitude = std::max (magnitude, buffer[(std::size_t) bin]);

            // A band whose bins are all zero gets silenceDb rather than the log of zero.
            const auto db = magnitude > 0.0f ? 20.0f * std::log10 (magnitude / reference) : silenceDb;
            levels[(std::size_t) (c * rows + r)] = db;
            loudest = std::max (loudest, db);
        }
    }
}

} // namespace demo
