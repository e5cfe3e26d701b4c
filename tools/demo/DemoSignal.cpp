#include "DemoSignal.h"

#include "Resonator.h"

#include <SplitMix64.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace demo
{

namespace
{
using Stereo = std::vector<std::vector<float>>;

// Uniform noise from the impulse-response generator's fully specified
// generator, so the demo signal is the same on every platform.
class Noise
{
public:
    explicit Noise (std::uint64_t seed)
        : random (seed)
    {
    }

    // Uniform in -1 to 1.
    double next() { return 2.0 * random.nextUniform() - 1.0; }

private:
    irgen::SplitMix64 random;
};

// Scaled to a peak of 1, so that every part comes in at a chosen level whatever its synthesis gives.
std::vector<double> normalised (std::vector<double> mono)
{
    double peak = 0.0;
    for (const auto sample : mono)
        peak = std::max (peak, std::abs (sample));
    if (peak > 0.0)
        for (auto& sample : mono)
            sample /= peak;
    return mono;
}

void addPanned (Stereo& out, long long start, const std::vector<double>& mono, double pan, double level)
{
    // Equal-power pan: -1 is left, 1 is right.
    const auto angle = (pan + 1.0) * std::numbers::pi / 4.0;
    const std::array gains{level * std::cos (angle), level * std::sin (angle)};

    for (std::size_t ch = 0; ch < 2; ++ch)
        for (std::size_t i = 0; i < mono.size(); ++i)
            if (const auto at = static_cast<std::size_t> (start) + i; at < out[ch].size())
                out[ch][at] += static_cast<float> (gains[ch] * mono[i]);
}

// A clap is a few quick slaps of the palms (a burst of noise each) and then
// the main one, which rings a little in the cupped hands around 1.1 kHz.
std::vector<double> clap (double sampleRate, Noise& noise, double brightness)
{
    std::vector<double> out (static_cast<std::size_t> (0.12 * sampleRate));
    Resonator body, air;
    body.tune (1100.0 * brightness, 900.0, sampleRate);
    air.tune (2600.0 * brightness, 2400.0, sampleRate);

    constexpr std::array burstStartsMs{0.0, 6.5, 13.5, 22.0};
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const auto ms = 1000.0 * static_cast<double> (i) / sampleRate;
        double envelope = 0.0;
        for (std::size_t b = 0; b < burstStartsMs.size(); ++b)
        {
            const auto since = ms - burstStartsMs[b];
            const auto decayMs = b + 1 == burstStartsMs.size() ? 28.0 : 2.5;
            if (since >= 0.0)
                envelope += (b + 1 == burstStartsMs.size() ? 1.0 : 0.6) * std::exp (-since / decayMs);
        }
        const auto n = noise.next() * envelope;
        out[i] = 2.2 * body.process (n) + 1.2 * air.process (n);
    }
    return out;
}

// Karplus-Strong: a noise burst circulates in a delay line of one period,
// averaged with its neighbour on each pass, which darkens and damps it like a string.
std::vector<double> pluck (double sampleRate, double frequency, double seconds, Noise& noise)
{
    const auto period = static_cast<std::size_t> (std::lround (sampleRate / frequency));
    std::vector<double> line (period);
    double smoothed = 0.0;
    for (auto& sample : line)
    {
        smoothed = 0.6 * smoothed + 0.4 * noise.next(); // a softer pick than raw noise
        sample = smoothed;
    }

    // The loss per pass that makes the note die away by 60 dB in ringSeconds.
    constexpr double ringSeconds = 0.9;
    const auto lossPerPass = std::pow (10.0, -3.0 * static_cast<double> (period) / sampleRate / ringSeconds);

    std::vector<double> out (static_cast<std::size_t> (seconds * sampleRate));
    std::size_t position = 0;
    double previous = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const auto current = line[position];
        out[i] = current;
        line[position] = lossPerPass * 0.5 * (current + previous);
        previous = current;
        position = (position + 1) % period;
    }

    // Damped by the finger at the end, with no click.
    const auto fade = static_cast<std::size_t> (0.05 * sampleRate);
    for (std::size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<double> (i) / static_cast<double> (fade);
    return out;
}

struct Vowel
{
    std::array<double, 3> formantsHz;
    std::array<double, 3> gains;
};

constexpr Vowel vowelA{{730.0, 1090.0, 2440.0}, {1.0, 0.5, 0.25}};
constexpr Vowel vowelE{{530.0, 1840.0, 2480.0}, {1.0, 0.45, 0.3}};
constexpr Vowel vowelO{{570.0, 840.0, 2410.0}, {1.0, 0.6, 0.15}};
constexpr Vowel vowelI{{300.0, 2300.0, 3000.0}, {1.0, 0.3, 0.25}};

// One syllable: where it starts and ends, its vowels at start and end, and a hiss before it.
struct Syllable
{
    double start;
    double end;
    Vowel from;
    Vowel to;
    double hissBefore; // seconds of "s" before the vowel, 0 for none
};

// A phrase of four syllables: pulses from the glottis at a falling pitch
// with a little vibrato, shaped by three formants gliding between vowels.
std::vector<double> phrase (double sampleRate, Noise& noise)
{
    constexpr std::array syllables{
        Syllable{0.00, 0.24, vowelO, vowelA, 0.0},
        Syllable{0.30, 0.52, vowelE, vowelI, 0.0},
        Syllable{0.68, 0.92, vowelA, vowelO, 0.12},
        Syllable{0.98, 1.30, vowelO, vowelE, 0.0},
    };

    const auto length = static_cast<std::size_t> (1.35 * sampleRate);
    std::vector<double> out (length);
    std::array<Resonator, 3> formants;
    Resonator hiss;
    hiss.tune (6500.0, 3500.0, sampleRate);

    double phase = 0.0;
    double glottal = 0.0;
    for (std::size_t i = 0; i < length; ++i)
    {
        const auto t = static_cast<double> (i) / sampleRate;
        const auto pitch = 150.0 - 30.0 * t / 1.35 + 3.0 * std::sin (2.0 * std::numbers::pi * 5.5 * t);
        phase += pitch / sampleRate;

        // A pulse per period, softened: the glottis opens gradually and shuts fast.
        double pulse = 0.0;
        if (phase >= 1.0)
        {
            phase -= 1.0;
            pulse = 1.0;
        }
        glottal = 0.82 * glottal + pulse + 0.02 * noise.next();

        double voiced = 0.0;
        double unvoiced = 0.0;
        for (const auto& s : syllables)
        {
            if (t >= s.start && t < s.end)
            {
                const auto progress = (t - s.start) / (s.end - s.start);
                const auto envelope = std::sin (std::numbers::pi * std::min (1.0, progress * 1.15));
                for (std::size_t f = 0; f < formants.size(); ++f)
                {
                    const auto hz =
                        s.from.formantsHz[f] + (s.to.formantsHz[f] - s.from.formantsHz[f]) * progress;
                    formants[f].tune (hz, 60.0 + 0.06 * hz, sampleRate);
                }
                voiced = envelope;
            }

            if (s.hissBefore > 0.0 && t >= s.start - s.hissBefore && t < s.start)
                unvoiced = std::sin (std::numbers::pi * (t - (s.start - s.hissBefore)) / s.hissBefore);
        }

        double sample = 0.0;
        for (std::size_t f = 0; f < formants.size(); ++f)
            sample += formants[f].process (glottal * voiced) * (f == 0 ? 1.0 : f == 1 ? 0.5 : 0.25);
        sample += 0.35 * unvoiced * hiss.process (noise.next());
        out[i] = sample;
    }
    return out;
}
} // namespace

std::vector<std::vector<float>> synthesiseDemoSignal (double sampleRate)
{
    const auto frames = static_cast<std::size_t> (demoSeconds * sampleRate);
    Stereo out (2, std::vector<float> (frames, 0.0f));
    Noise noise (0x7E55A1u);

    const auto at = [sampleRate] (double seconds) { return std::llround (seconds * sampleRate); };

    // A little rhythm: two, a pause, then two quicker ones.
    constexpr std::array clapTimes{0.0, 0.36, 0.78, 0.96};
    for (std::size_t c = 0; c < clapTimes.size(); ++c)
        addPanned (out, at (clapsStart + clapTimes[c]),
                   normalised (clap (sampleRate, noise, 0.9 + 0.08 * static_cast<double> (c))), -0.35, 1.0);

    // A, C sharp, E: an A major arpeggio on the right.
    constexpr std::array notesHz{220.0, 277.18, 329.63};
    for (std::size_t n = 0; n < notesHz.size(); ++n)
        addPanned (out, at (pluckStart + 0.28 * static_cast<double> (n)),
                   normalised (pluck (sampleRate, notesHz[n], 1.0 - 0.15 * static_cast<double> (n), noise)),
                   0.4, 0.8);

    addPanned (out, at (voiceStart), normalised (phrase (sampleRate, noise)), 0.0, 0.9);

    float peak = 0.0f;
    for (const auto& channel : out)
        for (const auto sample : channel)
            peak = std::max (peak, std::abs (sample));

    const auto gain = peak > 0.0f ? static_cast<float> (std::pow (10.0, -3.0 / 20.0)) / peak : 1.0f;
    for (auto& channel : out)
        for (auto& sample : channel)
            sample *= gain;
    return out;
}

} // namespace demo
