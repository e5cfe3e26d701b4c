#include "ImpulseResponseBank.h"

#include "ImpulseResponseLoader.h"
#include "ParallelWork.h"
#include "ResponseResampler.h"
#include "SharedSpectra.h"

int ImpulseResponseBank::headSizeFor (int maximumBlockSize)
{
    // Partitions as long as the host's blocks keep one transform per block;
    // below 32 samples the transforms cost more than they save. Above 256 a
    // longer head saves little even on full blocks (a tenth at 1024), while
    // every call shorter than the announced maximum, which hosts that split
    // blocks make all the time, pays for the whole head transform.
    return juce::jlimit (32, 256, juce::nextPowerOfTwo (maximumBlockSize));
}

std::vector<float> ImpulseResponseBank::responseAt (int engineIndex, double sampleRate)
{
    const auto response = ImpulseResponseLoader::load (engineIndex);
    if (response.buffer.getNumSamples() == 0)
        return {1.0f}; // a response that fails to decode passes the signal through

    // The embedded responses are mono; a stereo file would play its first channel.
    const auto* samples = response.buffer.getReadPointer (0);
    const std::vector<float> atOwnRate (samples, samples + response.buffer.getNumSamples());
    return ResponseResampler::resample (atOwnRate, response.sampleRate, sampleRate);
}

void ImpulseResponseBank::prepare (const juce::dsp::ProcessSpec& processSpec)
{
    const auto headSize = headSizeFor ((int) processSpec.maximumBlockSize);
    const auto rate = processSpec.sampleRate;

    // Decoding, resampling and transforming the rooms is the whole cost of
    // a first preparation in a process: the rooms share nothing, so they
    // build on every core.
    runInParallel (numEngines,
                   [this, rate, headSize] (int i)
                   {
                       responses[(size_t) i] = SharedSpectra::acquire ({i, rate, headSize}, [i, rate]
                                                                       { return responseAt (i, rate); });
                   });

    PartitionedConvolver::Capacity capacity;
    for (const auto& response : responses)
        capacity.include (*response);

    for (auto& convolver : convolvers)
        convolver.prepare (capacity);
    playingSlot = 0;
    playing().setResponse (responses[(size_t) activeIndex].get());

    secondBuffer.setSize ((int) processSpec.numChannels, (int) processSpec.maximumBlockSize);
    const auto fadeLength = juce::jmax (1, juce::roundToInt (crossfadeSeconds * rate));
    fadeInGains.resize ((size_t) fadeLength);
    // Quarter sine and cosine: power-complementary, and taken at half-sample
    // offsets the fade-out curve is the fade-in curve reversed.
    for (int i = 0; i < fadeLength; ++i)
        fadeInGains[(size_t) i] =
            std::sin (juce::MathConstants<float>::halfPi * ((float) i + 0.5f) / (float) fadeLength);
    phase = Phase::idle;
    phasePosition = 0;
    startingFromSilence = true;
}

void ImpulseResponseBank::process (juce::AudioBuffer<float>& buffer, int engineIndex) noexcept
{
    engineIndex = juce::jlimit (0, numEngines - 1, engineIndex);

    if (startingFromSilence)
    {
        if (engineIndex != activeIndex)
            playing().setResponse (responses[(size_t) engineIndex].get());
        activeIndex = engineIndex;
        startingFromSilence = false;
    }

    // Blocks longer than prepared for go through in pieces the second buffer holds.
    const auto numChannels = juce::jmin (buffer.getNumChannels(), secondBuffer.getNumChannels(),
                                         PartitionedConvolver::maxChannels);
    const auto numSamples = buffer.getNumSamples();
    const auto longest = secondBuffer.getNumSamples();
    for (int done = 0; done < numSamples && longest > 0;)
    {
        // A change starts at once when the second room is free, makes it free
        // when it rings out, and otherwise waits for the phase to end.
        if (engineIndex != activeIndex)
        {
            if (phase == Phase::idle)
                startHandover (engineIndex);
            else if (phase == Phase::ringOut)
            {
                phase = Phase::fadeAway;
                phasePosition = 0;
            }
        }

        const auto count =
            juce::jmin (numSamples - done, longest, phase == Phase::idle ? numSamples : samplesLeftInPhase());
        float* channels[PartitionedConvolver::maxChannels] = {};
        for (int ch = 0; ch < numChannels; ++ch)
            channels[ch] = buffer.getWritePointer (ch) + done;
        processSegment (channels, numChannels, count);
        advance (count);
        done += count;
    }
}

void ImpulseResponseBank::startHandover (int newIndex) noexcept
{
    playingSlot = 1 - playingSlot;
    playing().setResponse (responses[(size_t) newIndex].get());
    ringOutLength = responses[(size_t) activeIndex]->responseLength();
    activeIndex = newIndex;
    phase = Phase::handover;
    phasePosition = 0;
}

int ImpulseResponseBank::samplesLeftInPhase() const noexcept
{
    const auto fadeLength = (int) fadeInGains.size();
    switch (phase)
    {
        case Phase::handover:
        case Phase::fadeAway:
            return fadeLength - phasePosition;
        case Phase::ringOut:
            return ringOutLength - phasePosition;
        case Phase::idle:
            break;
    }
    return 0;
}

void ImpulseResponseBank::advance (int numSamples) noexcept
{
    if (phase == Phase::idle)
        return;
    phasePosition += numSamples;
    if (samplesLeftInPhase() > 0)
        return;

    phase = phase == Phase::handover ? Phase::ringOut : Phase::idle;
    phasePosition = 0;
}

// The playing room convolves the block in place; the second room, while it
// sounds, convolves its own input in the second buffer and is added.
void ImpulseResponseBank::processSegment (float* const* channels, int numChannels, int numSamples) noexcept
{
    if (phase == Phase::idle)
    {
        playing().process (channels, numChannels, numSamples);
        return;
    }

    const auto fadeLength = (int) fadeInGains.size();
    const auto* fadeIn = fadeInGains.data() + phasePosition;
    // The fade-out curve is the fade-in curve read backwards.
    const auto* fadeOutReversed = fadeInGains.data() + fadeLength - phasePosition - numSamples;
    float* second[PartitionedConvolver::maxChannels] = {};
    for (int ch = 0; ch < numChannels; ++ch)
    {
        second[ch] = secondBuffer.getWritePointer (ch);
        if (phase == Phase::handover)
        {
            for (int i = 0; i < numSamples; ++i)
                second[ch][i] = fadeOutReversed[numSamples - 1 - i] * channels[ch][i];
            juce::FloatVectorOperations::multiply (channels[ch], fadeIn, numSamples);
        }
        else
        {
            juce::FloatVectorOperations::clear (second[ch], numSamples);
        }
    }

    playing().process (channels, numChannels, numSamples);
    this->second().process (second, numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        if (phase == Phase::fadeAway)
            for (int i = 0; i < numSamples; ++i)
                channels[ch][i] += fadeOutReversed[numSamples - 1 - i] * second[ch][i];
        else
            juce::FloatVectorOperations::add (channels[ch], second[ch], numSamples);
    }
}

std::int64_t ImpulseResponseBank::quietSpan() const noexcept
{
    return convolvers[(size_t) playingSlot].quietSpan();
}

void ImpulseResponseBank::skipSilence (int numSamples) noexcept
{
    if (phase == Phase::idle && ! startingFromSilence)
        playing().skipSilence (numSamples);
}

void ImpulseResponseBank::reset() noexcept
{
    second().reset();
    playing().reset();
    phase = Phase::idle;
    phasePosition = 0;
    startingFromSilence = true;
}

double ImpulseResponseBank::longestResponseSeconds()
{
    static const double longest = []
    {
        double seconds = 0.0;
        for (int i = 0; i < numEngines; ++i)
            seconds = std::max (seconds, ImpulseResponseLoader::durationSeconds (i));
        return seconds;
    }();
    return longest;
}
