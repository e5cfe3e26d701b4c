#include "PreDelay.h"

namespace
{
constexpr double glideSeconds = 0.1;

// Room in the ring beyond the largest accepted delay: the interpolation reads
// up to two samples past the delay, and the margin keeps those reads clear of
// the slot that holds the newest sample.
constexpr int ringHeadroom = 4;
} // namespace

void PreDelay::prepare (const juce::dsp::ProcessSpec& processSpec)
{
    sampleRate = processSpec.sampleRate;
    const auto halfSecond = (int) (sampleRate / 2.0);

    delayLine.prepare (processSpec);
    delayLine.setMaximumDelayInSamples (halfSecond + ringHeadroom);
    delayLine.reset();

    maxDelaySamples = halfSecond;
    preparedChannels = (int) processSpec.numChannels;

    delayGlide.prepare ((int) std::floor (glideSeconds * sampleRate));
    delayGlide.jumpTo (0.0f);
    startAtTarget = true;
}

void PreDelay::setDelayMs (float milliseconds)
{
    const auto requested = (float) sampleRate * (milliseconds / 1000.0f);

    // Written so that a NaN request ends at 0 as well.
    targetDelaySamples = requested > 0.0f ? juce::jmin (requested, (float) maxDelaySamples) : 0.0f;
}

void PreDelay::process (juce::AudioBuffer<float>& buffer)
{
    if (startAtTarget)
    {
        delayGlide.jumpTo (targetDelaySamples.load());
        startAtTarget = false;
    }
    else
    {
        delayGlide.setTarget (targetDelaySamples.load());
    }

    const auto numChannels = juce::jmin (buffer.getNumChannels(), preparedChannels);
    const auto numSamples = buffer.getNumSamples();
    auto* const* channels = buffer.getArrayOfWritePointers();

    // Writing before reading lets a delay below two samples interpolate
    // between the current input and its predecessors instead of reading a slot
    // that still holds the signal of one ring length ago.
    if (! delayGlide.isGliding())
    {
        // A steady delay: set once, and each channel runs on its own.
        delayLine.setDelay (juce::jlimit (0.0f, (float) maxDelaySamples, delayGlide.target()));
        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto* samples = channels[ch];
            for (int i = 0; i < numSamples; ++i)
            {
                delayLine.pushSample (ch, samples[i]);
                samples[i] = delayLine.popSample (ch);
            }
        }
        return;
    }

    // A glide: one step per frame, shared by every channel, so that the
    // channels stay aligned and a glide lasts as long in stereo as in mono.
    for (int i = 0; i < numSamples; ++i)
    {
        delayLine.setDelay (juce::jlimit (0.0f, (float) maxDelaySamples, delayGlide.advance (1)));

        for (int ch = 0; ch < numChannels; ++ch)
        {
            delayLine.pushSample (ch, channels[ch][i]);
            channels[ch][i] = delayLine.popSample (ch);
        }
    }
}

void PreDelay::reset()
{
    delayLine.reset();
    startAtTarget = true;
}
