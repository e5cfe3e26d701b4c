#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace render
{

// Reads an audio file through libsndfile, block by block: whatever it decodes
// (WAV, RF64, W64, AIFF, FLAC, Ogg, MP3, CAF, ...) as 32-bit float, integers
// scaled by a power of two to full scale at +-1. Opening refuses what the
// plug-in cannot take: more than two channels, a sample rate outside
// lowestSampleRate to highestSampleRate, a file without audio. Nothing is
// allocated from what a header claims, only a block of what is read; a file
// that ends before its header says simply ends there. Every failure is a
// RenderError with one line that names the file.
class AudioFileReader
{
public:
    static constexpr int lowestSampleRate = 8000;
    static constexpr int highestSampleRate = 384000;

    static AudioFileReader open (const std::filesystem::path& path);

    // The same for a file already open for reading at its start (the reader
    // takes the descriptor over and closes it); the name stands for it in messages.
    static AudioFileReader openDescriptor (int descriptor, const std::string& name);

    AudioFileReader (AudioFileReader&&) noexcept;
    AudioFileReader& operator= (AudioFileReader&&) noexcept;
    ~AudioFileReader();

    int numChannels() const noexcept;
    double sampleRate() const noexcept;

    // The length that the header gives, when it gives a plausible one: exact
    // for the uncompressed formats and FLAC, an estimate for some others.
    std::optional<long long> framesInHeader() const noexcept;

    // Reads up to numFrames frames into one run of samples per channel and
    // returns how many it read, 0 at the end.
    int read (std::span<float* const> channels, int numFrames);

private:
    struct Source;
    explicit AudioFileReader (std::unique_ptr<Source> opened);

    std::unique_ptr<Source> source;
};

} // namespace render
