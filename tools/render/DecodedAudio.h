#pragma once

#include <filesystem>
#include <vector>

namespace render
{
class AudioFileReader;

// A whole file's audio, planar 32-bit float, full scale at +-1.
struct DecodedAudio
{
    double sampleRate = 0.0;
    std::vector<std::vector<float>> channels;

    int numChannels() const noexcept { return static_cast<int> (channels.size()); }
    long long numFrames() const noexcept
    {
        return channels.empty() ? 0 : static_cast<long long> (channels.front().size());
    }
};

// Reads all of an audio file that AudioFileReader accepts. The channels grow
// with what the decoder delivers, so memory follows the file's real content
// rather than what its header claims. Throws RenderError.
DecodedAudio readAudioFile (const std::filesystem::path& path);

// The rest of an open file, read blockFrames frames at a time.
DecodedAudio readAll (AudioFileReader& reader, int blockFrames = 65536);

} // namespace render
