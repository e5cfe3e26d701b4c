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

// Runs a per-sample section over channels 0 and 1 of the buffer, the two
// channels in one loop: their recursions are independent, so the processor
// overlaps them. Each channel's arithmetic is the same as on its own.
template <typename State, typename Step>
void processChannels (juce::AudioBuffer<float>& buffer, State (&states)[maxChannels], Step step)
{
    const auto numSamples = buffer.getNumSamples();
    if (channelsToFilter (buffer) == 2)
    {
        auto* left = buffer.getWritePointer (0);
        auto* right = buffer.getWritePointer (1);
        auto l = states[0], r = states[1];
        for (int i = 0; i < numSamples; ++i)
        {
            left[i] = step (l, left[i]);
            right[i] = step (r, right[i]);
        }
        states[0] = l;
        states[1] = r;
    }
    else if (channelsToFilter (buffer) == 1)
    {
        auto* samples = buffer.getWritePointer (0);
        auto state = states[0];
        for (int i = 0; i < numSamples; ++i)
            samples[i] = step (state, samples[i]);
        states[0] = state;
    }
}

struct TwoValues
{
    float first, second;
};

struct Coefficients
{
    float b0, b1, b2, a1, a2;
};

// Below this a state is noise of the arithmetic, some 600 dB down: with the
// input silent, the recursion in float can settle into a tiny limit cycle
// instead of reaching zero, and a filter that never falls silent keeps the
// effect from knowing that it has nothing more to say.
constexpr float negligibleState = 1.0e-30f;

inline float withoutNegligible (float state) noexcept
{
    return std::abs (state) < negligibleState ? 0.0f : state;
}

// The biquad classes keep each state value in an array over the channels;
// each block leaves them with negligible values set to exactly zero.
inline void storeStates (const TwoValues (&states)[maxChannels], float (&s1)[maxChannels],
                         float (&s2)[maxChannels]) noexcept
{
    for (int ch = 0; ch < maxChannels; ++ch)
    {
        s1[ch] = withoutNegligible (states[ch].first);
        s2[ch] = withoutNegligible (states[ch].second);
    }
}

inline bool isSilent (const float (&s1)[maxChannels], const float (&s2)[maxChannels]) noexcept
{
    for (int ch = 0; ch < maxChannels; ++ch)
        if (! juce::exactlyEqual (s1[ch], 0.0f) || ! juce::exactlyEqual (s2[ch], 0.0f))
            return false;
    return true;
}

// Transposed direct form II: the state holds partial sums of the next outputs.
inline float transposedStep (const Coefficients& c, TwoValues& z, float x) noexcept
{
    const auto y = c.b0 * x + z.first;
    z.first = c.b1 * x - c.a1 * y + z.second;
    z.second = c.b2 * x - c.a2 * y;
    return y;
}

inline void processTransposed (juce::AudioBuffer<float>& buffer, float b0, float b1, float b2, float a1,
                               float a2, float (&s1)[maxChannels], float (&s2)[maxChannels])
{
    const Coefficients c{b0, b1, b2, a1, a2};
    TwoValues states[maxChannels] = {{s1[0], s2[0]}, {s1[1], s2[1]}};
    processChannels (buffer, states, [c] (TwoValues& z, float x) { return transposedStep (c, z, x); });
    storeStates (states, s1, s2);
}

// Direct form II: the state holds the two previous values of the signal
// between the recursive and the non-recursive half.
inline void processDirectForm (juce::AudioBuffer<float>& buffer, float b0, float b1, float b2, float a1,
                               float a2, float (&s1)[maxChannels], float (&s2)[maxChannels])
{
    TwoValues states[maxChannels] = {{s1[0], s2[0]}, {s1[1], s2[1]}};
    processChannels (buffer, states,
                     [=] (TwoValues& state, float x)
                     {
                         const auto w = x - a1 * state.first - a2 * state.second;
                         const auto y = b0 * w + b1 * state.first + b2 * state.second;
                         state.second = state.first;
                         state.first = w;
                         return y;
                     });
    storeStates (states, s1, s2);
}

// The transposed form over numSamples samples from `start`, with the
// coefficients moving in equal steps from `from` towards `to`, one step a
// sample, the last one landing on `to` (up to rounding: the owner keeps `to`
// itself for what follows). Both channels take each sample's coefficients.
inline void processTransposedRamp (juce::AudioBuffer<float>& buffer, int start, int numSamples,
                                   const Coefficients& from, const Coefficients& to, float (&s1)[maxChannels],
                                   float (&s2)[maxChannels])
{
    const auto channels = channelsToFilter (buffer);
    const auto share = 1.0f / (float) numSamples;
    const Coefficients step{(to.b0 - from.b0) * share, (to.b1 - from.b1) * share, (to.b2 - from.b2) * share,
                            (to.a1 - from.a1) * share, (to.a2 - from.a2) * share};
    auto c = from;
    float* samples[maxChannels] = {};
    TwoValues states[maxChannels] = {{s1[0], s2[0]}, {s1[1], s2[1]}};
    for (int ch = 0; ch < channels; ++ch)
        samples[ch] = buffer.getWritePointer (ch) + start;

    for (int i = 0; i < numSamples; ++i)
    {
        c = {c.b0 + step.b0, c.b1 + step.b1, c.b2 + step.b2, c.a1 + step.a1, c.a2 + step.a2};
        for (int ch = 0; ch < channels; ++ch)
            samples[ch][i] = transposedStep (c, states[ch], samples[ch][i]);
    }
    storeStates (states, s1, s2);
}
} // namespace BiquadForms
