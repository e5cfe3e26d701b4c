/*
 * Derives normalised high-pass biquad coefficients from frequency, q and sampleRate and filters
 * through BiquadForms in direct or transposed form. Both forms read and write the same per-channel
 * state s1 and s2, which reset clears without touching the coefficients.
 */
#include "HighPassBiquad.h"

#include "BiquadForms.h"

void HighPassBiquad::updateCoefficients()
{
    // With no rate set yet, the previous coefficients stay.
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

void HighPassBiquad::processDirectForm (juce::AudioBuffer<float>& buffer)
{
    BiquadForms::processDirectForm (buffer, b0, b1, b2, a1, a2, s1, s2);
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
