/*
 * Holds planar audio as one float vector per channel, plus a table of raw pointers to each
 * channel's samples. Every constructor and copy rebuilds that table, because copied vectors have
 * their own storage. channel() hands out bounds-checked spans, and clear() zeroes the samples in
 * place, so the pointer table stays valid.
 */
#include "AudioBuffer.h"

#include <algorithm>

namespace vst3host
{

// Negative counts clamp to zero: (-2, 512) makes no channels, and (2, -1) makes two empty ones.
AudioBuffer::AudioBuffer (int numChannels, int numSamples)
    : channels (static_cast<std::size_t> (std::max (0, numChannels)),
                std::vector<float> (static_cast<std::size_t> (std::max (0, numSamples)), 0.0f))
    , samplesPerChannel (std::max (0, numSamples))
{
    refreshPointers();
}

AudioBuffer::AudioBuffer (const AudioBuffer& other)
    : channels (other.channels)
    , samplesPerChannel (other.samplesPerChannel)
{
    refreshPointers();
}

AudioBuffer& AudioBuffer::operator= (const AudioBuffer& other)
{
    channels = other.channels;
    samplesPerChannel = other.samplesPerChannel;
    // The pointers must name this buffer's own vectors, which the assignment may have reallocated.
    refreshPointers();
    return *this;
}

// Moving a std::vector keeps its heap storage, so the pointer table moves along intact.
AudioBuffer::AudioBuffer (AudioBuffer&& other) noexcept = default;
AudioBuffer& AudioBuffer::operator= (AudioBuffer&& other) noexcept = default;

std::span<float> AudioBuffer::channel (int index)
{
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and
    // fails the same way.
    return channels.at (static_cast<std::size_t> (index));
}

std::span<const float> AudioBuffer::channel (int index) const
{
    return channels.at (static_cast<std::size_t> (index));
}

void AudioBuffer::clear()
{
    for (auto& samples : channels)
        std::fill (samples.begin(), samples.end(), 0.0f);
}

void AudioBuffer::refreshPointers()
{
    pointers.clear();

    for (auto& samples : channels)
        pointers.push_back (samples.data());
}

} // namespace vst3host
