#pragma once

#include <AudioBuffer.h>

#include <filesystem>
#include <string>

namespace tooltest
{

// Audio files written and read by libsndfile itself, as the truth for the
// formats that the tool reads and writes through it.
struct SndfileAudio
{
    int format = 0; // libsndfile's major format and subtype
    int sampleRate = 0;
    vst3host::AudioBuffer samples;
};

// Writes the samples (planar float) in the libsndfile format, e.g.
// SF_FORMAT_FLAC | SF_FORMAT_PCM_24; integer formats get them rounded.
void writeWithLibsndfile (const std::filesystem::path& path, int format, int sampleRate,
                          const vst3host::AudioBuffer& samples);

// Reads a whole file as libsndfile decodes it; throws when it cannot.
SndfileAudio readWithLibsndfile (const std::filesystem::path& path);

// The samples as an integer format of that many bits holds them: round (x * 2^(bits-1)) / 2^(bits-1).
vst3host::AudioBuffer quantised (const vst3host::AudioBuffer& samples, int bits);

// The samples as the libsndfile format holds them: integer formats rounded,
// float ones as they are.
vst3host::AudioBuffer heldAs (int format, const vst3host::AudioBuffer& samples);

} // namespace tooltest
