#pragma once

#include <vector>

namespace render
{

// How samples are stored in a WAV file.
enum class SampleEncoding
{
    pcm8,
    pcm16,
    pcm24,
    pcm32,
    float32,
    float64
};

const char* describe (SampleEncoding encoding);

// A whole file's audio, planar 32-bit float, full scale at +-1.
struct WavAudio
{
    double sampleRate = 0.0;
    std::vector<std::vector<float>> channels;

    int numChannels() const noexcept { return static_cast<int> (channels.size()); }
    long long numFrames() const noexcept
    {
        return channels.empty() ? 0 : static_cast<long long> (channels.front().size());
    }
};

} // namespace render
