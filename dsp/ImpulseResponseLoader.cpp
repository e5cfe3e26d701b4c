/*
 * Decodes embedded WAV items into float buffers, cuts the samples below half a 24-bit step from
 * both ends, and scales the result to a fixed energy. itemFor maps an engine index to an item and
 * openReader wraps it in a reader. load decodes the whole file and then calls trimSilence and
 * normaliseEnergy. durationSeconds finds the same span by reading chunks inward from each end.
 * Indices outside 0 to 6 have no item, so they give an empty response and a duration of zero.
 */
#include "ImpulseResponseLoader.h"

#include <BinaryData.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <numeric>

namespace ImpulseResponseLoader
{
namespace
{
// Pointer and byte count of one embedded item; a null pointer marks an index with no item.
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
            // Callers test data for null to reject this case.
            return {nullptr, 0};
    }
}

// A decoded 24-bit sample is a multiple of 2^-23: zero, or at least half of that.
bool isSilent (float sample)
{
    return std::abs (sample) < std::ldexp (1.0f, -24);
}

std::unique_ptr<juce::AudioFormatReader> openReader (int engineIndex)
{
    const auto item = itemFor (engineIndex);
    if (item.data == nullptr)
        return {};
    // The stream reads the item in place without copying it; the reader then owns the stream, and
    // true has it deleted if opening fails.
    auto stream = std::make_unique<juce::MemoryInputStream> (item.data, (size_t) item.size, false);
    return std::unique_ptr<juce::AudioFormatReader> (
        juce::WavAudioFormat().createReaderFor (stream.release(), true));
}
} // namespace

juce::MemoryBlock itemData (int engineIndex)
{
    const auto item = itemFor (engineIndex);
    // An unknown index yields an empty block; otherwise the item's bytes are copied into the
    // block.
    return item.data == nullptr ? juce::MemoryBlock() : juce::MemoryBlock (item.data, (size_t) item.size);
}

double durationSeconds (int engineIndex)
{
    // Reads only as far into the file from either end as its silence reaches:
    // hosts may ask for the tail from any thread, at any time.
    const auto reader = openReader (engineIndex);
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->sampleRate <= 0.0)
        return 0.0;

    constexpr int chunk = 4096;
    // Only the first one or two channels are read and tested.
    juce::AudioBuffer<float> buffer (juce::jlimit (1, 2, (int) reader->numChannels), chunk);
    const auto length = reader->lengthInSamples;
    const auto audibleAt = [&buffer] (int i)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            if (! isSilent (buffer.getSample (ch, i)))
                return true;
        return false;
    };

    juce::int64 first = length;
    // Forward scan, chunk by chunk, that stops at the first sample audible in any channel; first
    // stays at length if none is.
    for (juce::int64 start = 0; start < length && first == length; start += chunk)
    {
        const auto count = (int) std::min<juce::int64> (chunk, length - start);
        reader->read (&buffer, 0, count, start, true, true);
        for (int i = 0; i < count && first == length; ++i)
            if (audibleAt (i))
                first = start + i;
    }
    if (first == length)
        return 1.0 / reader->sampleRate; // an all-silent response becomes a single zero

    juce::int64 end = first + 1;
    // Backward scan from the end toward first, leaving end one past the last audible sample. A
    // chunk never starts before first: length 10000 and first 100 read 5904 to 10000, then 1808 to
    // 5904, then 100 to 1808.
    for (juce::int64 stop = length; stop > first && end == first + 1; stop -= chunk)
    {
        const auto start = std::max (first, stop - chunk);
        const auto count = (int) (stop - start);
        reader->read (&buffer, 0, count, start, true, true);
        // The loop counts down from count - 1. Sample first is audible, so the scan ends there at
        // the latest.
        for (int i = count; i-- > 0 && end == first + 1;)
            if (audibleAt (i))
                end = start + i + 1;
    }
    // The same span that trimSilence keeps, at the file's own rate: 48000 audible samples at 48
    // kHz give 1.0 seconds.
    return (double) (end - first) / reader->sampleRate;
}

Response load (int engineIndex)
{
    const auto reader = openReader (engineIndex);
    // Any reader failure returns an empty buffer, which callers treat as a failed decode.
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->sampleRate <= 0.0)
        return {};

    // Stereo files would keep two channels; the embedded ones are mono.
    const auto numChannels = juce::jlimit (1, 2, (int) reader->numChannels);
    juce::AudioBuffer<float> decoded (numChannels, (int) reader->lengthInSamples);
    if (! reader->read (&decoded, 0, decoded.getNumSamples(), 0, true, true))
        return {};

    // Trimming comes first, so the energy is measured over the kept span only.
    Response response{trimSilence (decoded), reader->sampleRate};
    normaliseEnergy (response.buffer);
    return response;
}

juce::AudioBuffer<float> trimSilence (const juce::AudioBuffer<float>& response)
{
    const auto numSamples = response.getNumSamples();
    const auto audible = [] (float sample) { return ! isSilent (sample); };

    // Each value is the smallest count of silent samples over all channels, so a sample audible in
    // any channel is kept.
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

    // Every channel is silent from start to end.
    if (first == numSamples)
    {
        juce::AudioBuffer<float> silent (response.getNumChannels(), 1);
        silent.clear();
        return silent;
    }

    // For example, 1000 samples with 20 silent at the start and 30 at the end keep 950 samples,
    // starting at index 20.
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
        // Sum of squares per channel; the loudest channel sets one gain for all, so the channels
        // keep their relative levels.
        loudest = std::max (loudest, std::accumulate (samples, samples + response.getNumSamples(), 0.0f,
                                                      [] (float sum, float s) { return sum + s * s; }));
    }

    // An all-zero or near-silent response is left unscaled, so the gain never divides by zero.
    if (loudest < 1e-8f)
        return;

    // Afterwards the loudest channel's energy is 0.125 squared: an energy of 4 gives a gain of
    // 0.0625, and 4 times 0.0625 squared is 1/64.
    const auto gain = 0.125f / std::sqrt (loudest);
    for (int ch = 0; ch < response.getNumChannels(); ++ch)
        juce::FloatVectorOperations::multiply (response.getWritePointer (ch), gain, response.getNumSamples());
}

} // namespace ImpulseResponseLoader
