/*
 * Derives high-shelf biquad coefficients, each divided by a0, from gainDb, frequency, q and
 * sampleRate, and filters through BiquadForms' transposed form with per-channel state s1 and s2,
 * which reset clears.
 */
#include "HighShelfBiquad.h"

#include "BiquadForms.h"

void HighShelfBiquad::updateCoefficients()
{
    if (sampleRate <= 0.0)
        return;

    // A is the square root of the shelf's amplitude: 6 dB gives A of about 1.41.
    gainA = std::pow (10.0f, gainDb / 40.0f);
    const auto A = gainA;
    const auto sA = std::sqrt (A);

    w0 = BiquadForms::angularFrequency (frequency, sampleRate);
    const auto sn = std::sin (w0);
    const auto cs = std::cos (w0);
    alpha = sn / (2.0f * q);

    // At 0 dB A is 1, so numerator and denominator match and the signal passes unchanged.
    a0 = (A + 1.0f) - (A - 1.0f) * cs + 2.0f * sA * alpha;
    b0 = A * ((A + 1.0f) + (A - 1.0f) * cs + 2.0f * sA * alpha) / a0;
    b1 = -2.0f * A * ((A - 1.0f) + (A + 1.0f) * cs) / a0;
    b2 = A * ((A + 1.0f) + (A - 1.0f) * cs - 2.0f * sA * alpha) / a0;
    a1 = 2.0f * ((A - 1.0f) - (A + 1.0f) * cs) / a0;
    a2 = ((A + 1.0f) - (A - 1.0f) * cs - 2.0f * sA * alpha) / a0;
}

void HighShelfBiquad::processTransposed (juce::AudioBuffer<float>& buffer)
{
    BiquadForms::processTransposed (buffer, b0, b1, b2, a1, a2, s1, s2);
}

void HighShelfBiquad::reset()
{
    std::fill (std::begin (s1), std::end (s1), 0.0f);
    std::fill (std::begin (s2), std::end (s2), 0.0f);
}
