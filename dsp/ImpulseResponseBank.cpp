#include "ImpulseResponseBank.h"

#include "ImpulseResponseLoader.h"

namespace
{
juce::dsp::Convolution::NonUniform headSize()
{
    return {ImpulseResponseBank::headSizeSamples};
}
} // namespace

ImpulseResponseBank::ImpulseResponseBank()
    : convolution1 (headSize(), loaderQueue)
    , convolution2 (headSize(), loaderQueue)
    , convolution3 (headSize(), loaderQueue)
    , convolution4 (headSize(), loaderQueue)
    , convolution5 (headSize(), loaderQueue)
    , convolution6 (headSize(), loaderQueue)
    , convolution7 (headSize(), loaderQueue)
    , engines{&convolution1, &convolution2, &convolution3, &convolution4,
              &convolution5, &convolution6, &convolution7}
{
}

// An engine builds a queued response for the set-up it was last prepared with,
// and runs that load on the calling thread inside its next prepare (or awaits it
// there if the loader thread has already taken it). So the first preparation
// prepares once to give the engines the set-up, queues the responses and
// prepares again: every engine leaves with its response installed and no
// crossfade from the neutral response pending. Later preparations rebuild from
// the response each engine already holds. Reset then clears the history.
void ImpulseResponseBank::prepare (const juce::dsp::ProcessSpec& processSpec)
{
    for (auto* convolution : engines)
        convolution->prepare (processSpec);

    if (! responsesLoaded)
    {
        loadResponses();
        for (auto* convolution : engines)
            convolution->prepare (processSpec);
        responsesLoaded = true;
    }

    for (auto* convolution : engines)
        convolution->reset();

    fadeScratch.setSize ((int) processSpec.numChannels, (int) processSpec.maximumBlockSize);
    const auto fadeLength = juce::jmax (1, juce::roundToInt (crossfadeSeconds * processSpec.sampleRate));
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

void ImpulseResponseBank::loadResponses()
{
    for (int i = 0; i < numEngines; ++i)
    {
        auto response = ImpulseResponseLoader::load (i);
        if (response.buffer.getNumSamples() == 0)
            continue; // a response that fails to decode leaves the engine as it was

        // Trimmed and normalised at its own rate, the response reaches the engine
        // unnormalised: the engine then scales it by the rate ratio when it
        // resamples, which keeps the wet level the same at every host rate.
        engine (i).loadImpulseResponse (std::move (response.buffer), response.sampleRate,
                                        juce::dsp::Convolution::Stereo::yes, juce::dsp::Convolution::Trim::no,
                                        juce::dsp::Convolution::Normalise::no);
    }
}

void ImpulseResponseBank::process (juce::AudioBuffer<float>& buffer, int engineIndex) noexcept
{
    engineIndex = juce::jlimit (0, numEngines - 1, engineIndex);

    if (startingFromSilence)
    {
        if (engineIndex != activeIndex)
            engine (engineIndex).reset();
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

    juce::dsp::AudioBlock<float> block (buffer);
    engine (activeIndex).process (juce::dsp::ProcessContextReplacing<float> (block));
}

void ImpulseResponseBank::startCrossfade (int newIndex) noexcept
{
    engine (newIndex).reset();
    fadingOutIndex = activeIndex;
    activeIndex = newIndex;
    fadePosition = 0;
}

// The incoming engine starts from silence, so it is its input that fades in:
// cut in abruptly, every reflection of the new room would replay the cut as a
// click. The outgoing engine keeps hearing the input and its output fades out.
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

    juce::dsp::AudioBlock<float> incoming (buffer.getArrayOfWritePointers(), (size_t) numChannels,
                                           (size_t) numSamples);
    juce::dsp::AudioBlock<float> outgoing (fadeScratch.getArrayOfWritePointers(), (size_t) numChannels,
                                           (size_t) numSamples);
    engine (activeIndex).process (juce::dsp::ProcessContextReplacing<float> (incoming));
    engine (fadingOutIndex).process (juce::dsp::ProcessContextReplacing<float> (outgoing));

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
    if (isCrossfading())
        engine (fadingOutIndex).reset();
    engine (activeIndex).reset();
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
