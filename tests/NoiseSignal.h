#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <random>
#include <vector>

// Uniform white noise in -1 to 1, the same for the same seed.
inline juce::AudioBuffer<float> noise (int channels, int samples, juce::int64 seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
    return buffer;
}

// n samples of uniform white noise in -amplitude to amplitude, the same for the same seed.
inline std::vector<float> noiseSamples (size_t n, unsigned seed, float amplitude)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> uniform (-amplitude, amplitude);
    std::vector<float> x (n);
    for (auto& v : x)
        v = uniform (rng);
    return x;
}

// Pink noise, the same for the same seed: uniform white noise through a
// parallel bank of first-order low passes with weights after P. Kellet, which
// fall 3 dB per octave from about 0.0002 of the sample rate up to the Nyquist
// frequency. The bank is fixed in normalised frequency, so the power per hertz
// is the same at every rate: white noise spreads its power over the rate, and
// the bank's gain at a frequency f is proportional to rate / f. `scale` sets
// the level: 0.05 gives about -22 dBFS RMS.
inline std::vector<float> pinkNoiseSamples (size_t n, unsigned seed, double scale)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> uniform (-1.0, 1.0);
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    std::vector<float> x (n);
    for (auto& v : x)
    {
        const auto white = uniform (rng);
        b0 = 0.99886 * b0 + white * 0.0555179;
        b1 = 0.99332 * b1 + white * 0.0750759;
        b2 = 0.96900 * b2 + white * 0.1538520;
        b3 = 0.86650 * b3 + white * 0.3104856;
        b4 = 0.55000 * b4 + white * 0.5329522;
        b5 = -0.7616 * b5 - white * 0.0168980;
        v = (float) (scale * (b0 + b1 + b2 + b3 + b4 + b5 + b6 + white * 0.5362));
        b6 = white * 0.115926;
    }
    return x;
}
