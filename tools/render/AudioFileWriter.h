#pragma once

#include "OutputFormat.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

struct sf_private_tag; // libsndfile's SNDFILE

namespace render
{

// Streams audio into a WAV, FLAC or AIFF file through libsndfile as it is
// rendered. Integer samples scale by a power of two (the inverse of how the
// reader scales them), are rounded and clipped to full scale, without dither;
// 32-bit float is written as it is. A WAV output that would pass 4 GiB at
// the expected length becomes RF64; an AIFF one is refused, and so is FLAC
// at a rate that its streams cannot name.
class AudioFileWriter
{
public:
    // Writes into the descriptor, which must be open for writing on an empty,
    // seekable file and which the writer leaves open. The name is for messages.
    AudioFileWriter (int descriptor, const std::filesystem::path& name, OutputFormat format, int numChannels,
                     double sampleRate, long long expectedFrames);
    ~AudioFileWriter();

    AudioFileWriter (const AudioFileWriter&) = delete;
    AudioFileWriter& operator= (const AudioFileWriter&) = delete;

    // Appends numFrames frames from one run of samples per channel.
    void write (std::span<const float* const> channels, int numFrames);

    // Completes the header; throws RenderError when writing failed.
    void finish();

    long long framesWritten() const noexcept { return frames; }
    // The samples that lay beyond full scale and were clipped (integer formats only).
    long long clippedSamples() const noexcept { return clipped; }

private:
    std::int32_t quantise (float sample);

    sf_private_tag* file = nullptr;
    std::string name;
    OutputFormat format;
    int numChannels;
    long long mostFrames = 0; // what the container's sizes can count
    long long frames = 0;
    long long clipped = 0;
    std::vector<std::int32_t> integers;
    std::vector<float> floats;
};

} // namespace render
