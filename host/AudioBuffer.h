#pragma once

#include <span>
#include <vector>

namespace vst3host
{

// Planar 32-bit audio, one run of samples per channel, with the table of
// channel pointers that a VST3 bus buffer hands to the plug-in.
class AudioBuffer
{
public:
    AudioBuffer() = default;
    AudioBuffer (int numChannels, int numSamples);

    AudioBuffer (const AudioBuffer& other);
    AudioBuffer& operator= (const AudioBuffer& other);
    AudioBuffer (AudioBuffer&& other) noexcept;
    AudioBuffer& operator= (AudioBuffer&& other) noexcept;
    ~AudioBuffer() = default;

    int numChannels() const noexcept { return static_cast<int> (channels.size()); }
    int numSamples() const noexcept { return samplesPerChannel; }

    std::span<float> channel (int index);
    std::span<const float> channel (int index) const;

    float** channelPointers() noexcept { return pointers.data(); }

    void clear();

private:
    void refreshPointers();

    std::vector<std::vector<float>> channels;
    std::vector<float*> pointers;
    int samplesPerChannel = 0;
};

} // namespace vst3host
