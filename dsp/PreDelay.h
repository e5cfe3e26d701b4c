#pragma once

#include "ParameterGlide.h"

#include <juce_dsp/juce_dsp.h>

#include <atomic>

// Delays the wet signal by up to half a second. Changes of the delay glide
// over 0.1 s along a cubic path that leaves at the speed the delay has and
// arrives at rest, so that the pitch of what passes through bends without a
// corner; the signal is read between samples with third-order Lagrange
// interpolation.
class PreDelay
{
public:
    // Sizes the ring buffers (the only allocation). The first block after it
    // starts at the requested delay: with nothing stored there is nothing to glide from.
    void prepare (const juce::dsp::ProcessSpec& processSpec);

    // Stores the new target only (an atomic), so any thread may call it outside
    // prepare(); the next process() glides to it.
    void setDelayMs (float milliseconds);

    // Forgets the stored signal; the next block starts at the requested delay.
    void reset();

    bool isGliding() const noexcept { return delayGlide.isGliding(); }

    // Delays the prepared channels in place; further channels are left as
    // they are.
    void process (juce::AudioBuffer<float>& buffer);

    double sampleRate = 0.0;
    int maxDelaySamples = 0;
    std::atomic<float> targetDelaySamples{0.0f};
    ParameterGlide delayGlide; // in samples
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Lagrange3rd> delayLine;
    int preparedChannels = 0; // the channels that have a ring buffer
    bool startAtTarget = true;
};
