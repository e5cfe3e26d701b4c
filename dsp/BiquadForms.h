#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Pieces shared by the two biquad classes, which keep their coefficients and
// state as plain fields of their own.
namespace BiquadForms
{
// Single precision on purpose: the coefficients are computed in float
// throughout, with this value of pi.
constexpr float twoPi = 2.0f * 3.1415927f;

// The state arrays hold two channels; further channels pass unfiltered.
constexpr int maxChannels = 2;

// A corner at or above Nyquist puts the poles outside the unit circle. At
// 0.49 of the sample rate the poles of both designs still lie within a radius
// of 0.97, so a limited section settles within a few milliseconds and float
// rounding cannot push it towards instability; and 0.49 * 44100 = 21609 Hz
// stays above the highest corner the parameters offer (20000 Hz), so settings
// at 44.1 kHz and above are never touched.
constexpr float highestCornerRatio = 0.49f;

inline float angularFrequency (float frequency, double sampleRate)
{
    const auto rate = (float) sampleRate;
    return twoPi * juce::jmin (frequency, highestCornerRatio * rate) / rate;
}

inline int channelsToFilter (const juce::AudioBuffer<float>& buffer)
{
    return juce::jmin (buffer.getNumChannels(), maxChannels);
}

// Transposed direct form II: the state holds partial sums of the next outputs.
inline void processTransposed (juce::AudioBuffer<float>& buffer, float b0, float b1, float b2, float a1,
                               float a2, float (&s1)[maxChannels], float (&s2)[maxChannels])
{
    const auto numSamples = buffer.getNumSamples();

    for (int ch = 0; ch < channelsToFilter (buffer); ++ch)
    {
        auto* samples = buffer.getWritePointer (ch);
        auto z1 = s1[ch];
        auto z2 = s2[ch];

        for (int i = 0; i < numSamples; ++i)
        {
            const auto x = samples[i];
            const auto y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            samples[i] = y;
        }

        s1[ch] = z1;
        s2[ch] = z2;
    }
}
} // namespace BiquadForms
