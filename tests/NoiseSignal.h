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
