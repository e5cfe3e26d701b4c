#pragma once

#include "WavAudio.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

namespace render
{

// Streams audio into a WAV file as it is rendered: 16- or 24-bit PCM, or
// 32-bit IEEE float. Integer samples scale by a power of two (the inverse of
// how the reader scales them), are rounded and clipped to full scale, without
// dither; finish() fills in the sizes that the header could not know yet.
class WavWriter
{
public:
    // Writes the header into the file, which must be open for writing and empty.
    WavWriter (std::FILE* file, int numChannels, double sampleRate, SampleEncoding encoding);

    // Appends numFrames frames from one run of samples per channel.
    void write (std::span<const float* const> channels, int numFrames);

    // Patches the sizes and flushes; throws RenderError when writing failed.
    void finish();

    long long framesWritten() const noexcept { return frames; }
    // The samples that lay beyond full scale and were clipped (integer formats only).
    long long clippedSamples() const noexcept { return clipped; }

private:
    void put (std::span<const std::uint8_t> bytes);
    void encode (float sample, std::uint8_t* out);

    std::FILE* file;
    int numChannels;
    SampleEncoding encoding;
    int bytesPerSample;
    long factFramesOffset = -1; // where the frame count of the "fact" chunk goes (float only)
    long dataSizeOffset = 0;
    long long frames = 0;
    long long clipped = 0;
    bool failed = false;
    std::vector<std::uint8_t> scratch;
};

} // namespace render
