#pragma once

#include "BiquadForms.h"
#include "ParameterGlide.h"

#include <cmath>

// Drives a biquad (HighPassBiquad, or HighShelfBiquad with its gain) to new
// settings over 30 ms instead of at once: the corner frequency glides on a
// log scale and the gain in dB, along paths without corners (ParameterGlide),
// which keep their speed when the host automates them block by block. The
// coefficients follow, computed from the paths every 16 samples and
// interpolated sample by sample in between: no step in them to click, and
// every filter on the way stable, since the stable biquads form a convex set.
// Once a glide ends the coefficients are exactly those of the target, so a
// steady setting filters exactly as the fixed filter does.
template <typename Biquad> class GlidingBiquad
{
public:
    static constexpr double glideSeconds = 0.03;
    static constexpr int coefficientInterval = 16;

    explicit GlidingBiquad (Biquad& filterToDrive)
        : filter (filterToDrive)
    {
    }

    // After the filter's own set-up: keeps its settings as the targets.
    void prepare (double sampleRate)
    {
        const auto length = (int) std::lround (glideSeconds * sampleRate);
        logFrequency.prepare (length);
        gain.prepare (length);
        targetFrequency = filter.frequency;
        if constexpr (hasGain)
            gain.jumpTo (filter.gainDb);
        logFrequency.jumpTo (std::log2 (targetFrequency));
    }

    // Starts a glide to settings that differ from the targets; the gain is
    // ignored by filters without one.
    void setTarget (float frequency, float gainDb) noexcept
    {
        targetFrequency = frequency;
        logFrequency.setTarget (std::log2 (frequency));
        if constexpr (hasGain)
            gain.setTarget (gainDb);
    }

    // Sets the filter to the targets at once.
    void jumpToTarget() noexcept
    {
        logFrequency.jumpTo (logFrequency.target());
        gain.jumpTo (gain.target());
        applySettings();
    }

    bool isGliding() const noexcept { return logFrequency.isGliding() || gain.isGliding(); }

    // Filters channels 0 and 1 in place with the transposed form.
    void process (juce::AudioBuffer<float>& buffer) noexcept
    {
        const auto numSamples = buffer.getNumSamples();
        for (int done = 0; done < numSamples;)
        {
            if (! isGliding())
            {
                juce::AudioBuffer<float> rest (buffer.getArrayOfWritePointers(), buffer.getNumChannels(),
                                               done, numSamples - done);
                filter.processTransposed (rest);
                return;
            }

            const auto count = std::min ({numSamples - done, coefficientInterval, samplesToGo()});
            const BiquadForms::Coefficients from{filter.b0, filter.b1, filter.b2, filter.a1, filter.a2};
            logFrequency.advance (count);
            gain.advance (count);
            applySettings();
            const BiquadForms::Coefficients to{filter.b0, filter.b1, filter.b2, filter.a1, filter.a2};
            BiquadForms::processTransposedRamp (buffer, done, count, from, to, filter.s1, filter.s2);
            done += count;
        }
    }

private:
    static constexpr bool hasGain = requires (Biquad b) { b.gainDb; };

    int samplesToGo() const noexcept
    {
        return std::max (logFrequency.isGliding() ? logFrequency.samplesToGo() : 0,
                         gain.isGliding() ? gain.samplesToGo() : 0);
    }

    // Where a glide has ended the filter takes the target itself, not its
    // image through log2 and back, so the coefficients are exactly the target's.
    void applySettings() noexcept
    {
        filter.frequency = logFrequency.isGliding() ? std::exp2 (logFrequency.current()) : targetFrequency;
        if constexpr (hasGain)
            filter.gainDb = gain.current();
        filter.updateCoefficients();
    }

    Biquad& filter;
    ParameterGlide logFrequency, gain;
    float targetFrequency = 1000.0f;
};
