#include "ImpulseResponseBank.h"

#include "ImpulseResponseLoader.h"
#include "ResponseResampler.h"
#include "SharedSpectra.h"

int ImpulseResponseBank::headSizeFor (int maximumBlockSize)
{
    // Partitions as long as the host's blocks keep one transform per block;
    // below 32 samples the transforms cost more than they save, and above
    // 1024 a longer head only adds work to every block.
    return juce::jlimit (32, 1024, juce::nextPowerOfTwo (maximumBlockSize));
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

    PartitionedConvolver::Capacity capacity;
    for (int i = 0; i < numEngines; ++i)
    {
        responses[(size_t) i] =
            SharedSpectra::acquire ({i, rate, headSize}, [i, rate] { return responseAt (i, rate); });
        capacity.include (*responses[(size_t) i]);
    }

    for (auto& convolver : convolvers)
        convolver.prepare (capacity);
    playingSlot = 0;
    playing().setResponse (responses[(size_t) activeIndex].get());

    fadeScratch.setSize ((int) processSpec.numChannels, (int) processSpec.maximumBlockSize);
    const auto fadeLength = juce::jmax (1, juce::roundToInt (crossfadeSeconds * rate));
    fadeInGains.resize ((size_t) fadeLength);
    // Quarter sine and cosine: power-complementary, and taken at half-sample
    // offsets the fade-out curve is the fade-in curve reversed.
    for (int i = 0; i < fadeLength; ++i)
        fadeInGains[(size_t) i] =
            std::sin (juce::MathConstants<float>::halfPi * ((float) i + 0.5f) / (float) fadeLength);
    fadingOutIndex = -1;
    fadePosition = 0;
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

    // A change asked for during a crossfade waits for it to end.
    if (engineIndex != activeIndex && ! isCrossfading())
        startCrossfade (engineIndex);

    if (isCrossfading())
    {
        processCrossfade (buffer);
        return;
    }

    playing().process (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), buffer.getNumSamples());
}

void ImpulseResponseBank::startCrossfade (int newIndex) noexcept
{
    playingSlot = 1 - playingSlot;
    playing().setResponse (responses[(size_t) newIndex].get());
    fadingOutIndex = activeIndex;
    activeIndex = newIndex;
    fadePosition = 0;
}

// The incoming convolver starts from silence, so it is its input that fades
// in: cut in abruptly, every reflection of the new room would replay the cut
// as a click. The outgoing convolver keeps hearing the input and its output
// fades out.
void ImpulseResponseBank::processCrossfade (juce::AudioBuffer<float>& buffer) noexcept
{
    const auto numChannels = juce::jmin (buffer.getNumChannels(), fadeScratch.getNumChannels());
    const auto numSamples = juce::jmin (buffer.getNumSamples(), fadeScratch.getNumSamples());
    const auto fadeLength = (int) fadeInGains.size();
    const auto fadingSamples = juce::jlimit (0, numSamples, fadeLength - fadePosition);
    const auto* fadeIn = fadeInGains.data() + fadePosition;
    const auto* fadeOutReversed = fadeInGains.data() + fadeLength - fadePosition - fadingSamples;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        fadeScratch.copyFrom (ch, 0, buffer, ch, 0, numSamples);
        juce::FloatVectorOperations::multiply (buffer.getWritePointer (ch), fadeIn, fadingSamples);
    }

    playing().process (buffer.getArrayOfWritePointers(), numChannels, numSamples);
    fading().process (fadeScratch.getArrayOfWritePointers(), numChannels, numSamples);

    // The fade-out curve is the fade-in curve read backwards.
    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* dest = buffer.getWritePointer (ch);
        const auto* old = fadeScratch.getReadPointer (ch);
        for (int i = 0; i < fadingSamples; ++i)
            dest[i] += fadeOutReversed[fadingSamples - 1 - i] * old[i];
    }

    fadePosition += numSamples;
    if (fadePosition >= fadeLength)
        fadingOutIndex = -1;
}

void ImpulseResponseBank::reset() noexcept
{
    fading().reset();
    playing().reset();
    fadingOutIndex = -1;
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
