#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Second-order high shelf from the Audio EQ Cookbook, single precision, with
// state for two channels. A plain structure: the owner sets sampleRate,
// frequency, q and gainDb, then calls updateCoefficients().
class HighShelfBiquad
{
public:
    // Recomputes gainA and the coefficients; the state is kept. Does nothing
    // until a sample rate is set, so that no NaN can reach the state.
    void updateCoefficients();

    // Filters channels 0 and 1 in place; further channels are left as they are.
    void processTransposed (juce::AudioBuffer<float>& buffer);

    // Forgets the signal inside the filter; the coefficients stay.
    void reset();

    double sampleRate = 0.0;
    float s1[2] = {0.0f, 0.0f};
    float s2[2] = {0.0f, 0.0f};
    float w0 = 0.0f;
    float alpha = 0.0f;
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
    float a0 = 0.0f; // kept undivided
    float a1 = 0.0f, a2 = 0.0f;
    float frequency = 1000.0f;
    float q = 0.707f;
    float gainDb = 0.0f;
    float gainA = 0.0f;
};
