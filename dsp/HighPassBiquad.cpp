#include "HighPassBiquad.h"

#include "BiquadForms.h"

void HighPassBiquad::updateCoefficients()
{
    if (sampleRate <= 0.0)
        return;

    w0 = BiquadForms::angularFrequency (frequency, sampleRate);
    const auto sn = std::sin (w0);
    const auto cs = std::cos (w0);
    alpha = sn / (2.0f * q);
    a0 = 1.0f + alpha;

    b0 = (0.5f * (1.0f + cs)) / a0;
    b1 = -(1.0f + cs) / a0;
    b2 = (0.5f * (1.0f + cs)) / a0;
    a1 = (-2.0f * cs) / a0;
    a2 = (1.0f - alpha) / a0;
}

// Direct form II: the state holds the two previous values of the signal
// between the recursive and the non-recursive half.
void HighPassBiquad::processDirectForm (juce::AudioBuffer<float>& buffer)
{
    const auto numSamples = buffer.getNumSamples();

    for (int ch = 0; ch < BiquadForms::channelsToFilter (buffer); ++ch)
    {
        auto* samples = buffer.getWritePointer (ch);
        auto w1 = s1[ch];
        auto w2 = s2[ch];

        for (int i = 0; i < numSamples; ++i)
        {
            const auto w = samples[i] - a1 * w1 - a2 * w2;
            samples[i] = b0 * w + b1 * w1 + b2 * w2;
            w2 = w1;
            w1 = w;
        }

        s1[ch] = w1;
        s2[ch] = w2;
    }
}

void HighPassBiquad::processTransposed (juce::AudioBuffer<float>& buffer)
{
    BiquadForms::processTransposed (buffer, b0, b1, b2, a1, a2, s1, s2);
}

void HighPassBiquad::reset()
{
    std::fill (std::begin (s1), std::end (s1), 0.0f);
    std::fill (std::begin (s2), std::end (s2), 0.0f);
}
