#include "ImpulseResponseLoader.h"

#include <BinaryData.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <numeric>

namespace ImpulseResponseLoader
{
namespace
{
struct Item
{
    const char* data;
    int size;
};

// From the third engine on the items are not taken in the order of their names.
Item itemFor (int engineIndex)
{
    switch (engineIndex)
    {
        case 0:
            return {BinaryData::impulse1_wav, BinaryData::impulse1_wavSize};
        case 1:
            return {BinaryData::impulse2_wav, BinaryData::impulse2_wavSize};
        case 2:
            return {BinaryData::impulse7_wav, BinaryData::impulse7_wavSize};
        case 3:
            return {BinaryData::impulse6_wav, BinaryData::impulse6_wavSize};
        case 4:
            return {BinaryData::impulse5_wav, BinaryData::impulse5_wavSize};
        case 5:
            return {BinaryData::impulse4_wav, BinaryData::impulse4_wavSize};
        case 6:
            return {BinaryData::impulse3_wav, BinaryData::impulse3_wavSize};
        default:
            return {nullptr, 0};
    }
}

std::unique_ptr<juce::AudioFormatReader> openReader (int engineIndex)
{
    const auto item = itemFor (engineIndex);
    if (item.data == nullptr)
        return {};
    auto stream = std::make_unique<juce::MemoryInputStream> (item.data, (size_t) item.size, false);
    return std::unique_ptr<juce::AudioFormatReader> (
        juce::WavAudioFormat().createReaderFor (stream.release(), true));
}
} // namespace

juce::MemoryBlock itemData (int engineIndex)
{
    const auto item = itemFor (engineIndex);
    return item.data == nullptr ? juce::MemoryBlock() : juce::MemoryBlock (item.data, (size_t) item.size);
}

double durationSeconds (int engineIndex)
{
    const auto response = load (engineIndex);
    if (response.sampleRate <= 0.0)
        return 0.0;
    return (double) response.buffer.getNumSamples() / response.sampleRate;
}

Response load (int engineIndex)
{
    const auto reader = openReader (engineIndex);
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->sampleRate <= 0.0)
        return {};

    // Stereo files would keep two channels; the embedded ones are mono.
    const auto numChannels = juce::jlimit (1, 2, (int) reader->numChannels);
    juce::AudioBuffer<float> decoded (numChannels, (int) reader->lengthInSamples);
    if (! reader->read (&decoded, 0, decoded.getNumSamples(), 0, true, true))
        return {};

    Response response{trimSilence (decoded), reader->sampleRate};
    normaliseEnergy (response.buffer);
    return response;
}

juce::AudioBuffer<float> trimSilence (const juce::AudioBuffer<float>& response)
{
    // A decoded 24-bit sample is a multiple of 2^-23: zero or at least this.
    const auto threshold = std::ldexp (1.0f, -24);
    const auto numSamples = response.getNumSamples();
    const auto audible = [threshold] (float sample) { return std::abs (sample) >= threshold; };

    int first = numSamples, trailing = numSamples;
    for (int ch = 0; ch < response.getNumChannels(); ++ch)
    {
        const auto* begin = response.getReadPointer (ch);
        const auto* end = begin + numSamples;
        first = std::min (first, (int) std::distance (begin, std::find_if (begin, end, audible)));
        trailing = std::min (
            trailing, (int) std::distance (std::make_reverse_iterator (end),
                                           std::find_if (std::make_reverse_iterator (end),
                                                         std::make_reverse_iterator (begin), audible)));
    }

    if (first == numSamples)
    {
        juce::AudioBuffer<float> silent (response.getNumChannels(), 1);
        silent.clear();
        return silent;
    }

    const auto length = std::max (1, numSamples - (first + trailing));
    juce::AudioBuffer<float> trimmed (response.getNumChannels(), length);
    for (int ch = 0; ch < response.getNumChannels(); ++ch)
        trimmed.copyFrom (ch, 0, response, ch, first, length);
    return trimmed;
}

void normaliseEnergy (juce::AudioBuffer<float>& response)
{
    float loudest = 0.0f;
    for (int ch = 0; ch < response.getNumChannels(); ++ch)
    {
        const auto* samples = response.getReadPointer (ch);
        loudest = std::max (loudest, std::accumulate (samples, samples + response.getNumSamples(), 0.0f,
                                                      [] (float sum, float s) { return sum + s * s; }));
    }

    if (loudest < 1e-8f)
        return;

    const auto gain = 0.125f / std::sqrt (loudest);
    for (int ch = 0; ch < response.getNumChannels(); ++ch)
        juce::FloatVectorOperations::multiply (response.getWritePointer (ch), gain, response.getNumSamples());
}

} // namespace ImpulseResponseLoader
