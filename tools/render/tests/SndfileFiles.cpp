/*
 * Writes and reads audio files through libsndfile itself and works out the values an integer
 * format would hold, so tests can compare the tool's files against libsndfile's own.
 * writeWithLibsndfile first passes the samples through heldAs, so what reaches the file is already
 * rounded and libsndfile's scaling cannot move it. readWithLibsndfile returns planar samples along
 * with the file's format and rate. integerBits decides from the subtype alone whether a format
 * takes integers, and at what depth.
 */
#include "SndfileFiles.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace tooltest
{

namespace
{
// Returns 0 for every subtype not listed, such as float or double; callers take 0 to mean the
// samples are written and held as floats.
int integerBits (int format)
{
    switch (format & SF_FORMAT_SUBMASK)
    {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
            return 8;
        case SF_FORMAT_PCM_16:
            return 16;
        case SF_FORMAT_PCM_24:
            return 24;
        case SF_FORMAT_PCM_32:
            return 32;
        default:
            return 0;
    }
}
} // namespace

void writeWithLibsndfile (const std::filesystem::path& path, int format, int sampleRate,
                          const vst3host::AudioBuffer& samples)
{
    SF_INFO info{};
    info.format = format;
    info.samplerate = sampleRate;
    info.channels = samples.numChannels();
    auto* file = sf_open (path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        throw std::runtime_error ("libsndfile cannot write " + path.string() + ": " + sf_strerror (nullptr));

    // Integer formats get integers that this code rounds: libsndfile's own
    // float-to-integer scaling is not the power of two that reading uses.
    const auto bits = integerBits (format);
    const auto integers = heldAs (format, samples);
    std::vector<float> floats;
    std::vector<int> ints;
    for (int i = 0; i < samples.numSamples(); ++i)
        for (int ch = 0; ch < samples.numChannels(); ++ch)
        {
            const auto sample = integers.channel (ch)[static_cast<std::size_t> (i)];
            floats.push_back (sample);
            // Scales by 2^31 to the full 32-bit range that sf_writef_int takes. The value is
            // already a multiple of 2^-(bits-1), so the product is exact: 0.5 at 24 bits gives
            // 1073741824, which is 4194304 * 2^8, and 4194304 is 0.5 * 2^23.
            ints.push_back (static_cast<int> (
                std::clamp (static_cast<double> (sample) * 2147483648.0, -2147483648.0, 2147483647.0)));
        }
    // Both buffers are filled, but only the one matching the format is written; each holds the
    // frames interleaved channel by channel.
    const auto written = bits > 0 ? sf_writef_int (file, ints.data(), samples.numSamples())
                                  : sf_writef_float (file, floats.data(), samples.numSamples());
    sf_close (file);
    if (written != samples.numSamples())
        throw std::runtime_error ("libsndfile wrote too little into " + path.string());
}

SndfileAudio readWithLibsndfile (const std::filesystem::path& path)
{
    SF_INFO info{};
    auto* file = sf_open (path.c_str(), SFM_READ, &info);
    if (file == nullptr)
        throw std::runtime_error ("libsndfile cannot read " + path.string() + ": " + sf_strerror (nullptr));

    std::vector<float> interleaved;
    std::vector<float> block (static_cast<std::size_t> (4096 * info.channels));
    // Reads 4096 frames at a time until sf_readf_float returns 0 at the end; of the last, shorter
    // block only framesRead frames are kept.
    while (const auto framesRead = sf_readf_float (file, block.data(), 4096))
        interleaved.insert (interleaved.end(), block.begin(), block.begin() + framesRead * info.channels);
    sf_close (file);

    const auto frames = static_cast<int> (interleaved.size() / static_cast<std::size_t> (info.channels));
    SndfileAudio audio{info.format, info.samplerate, vst3host::AudioBuffer (info.channels, frames)};
    for (int i = 0; i < frames; ++i)
        for (int ch = 0; ch < info.channels; ++ch)
            audio.samples.channel (ch)[static_cast<std::size_t> (i)] =
                interleaved[static_cast<std::size_t> (i * info.channels + ch)];
    return audio;
}

vst3host::AudioBuffer quantised (const vst3host::AudioBuffer& samples, int bits)
{
    // Unlike encodeWav's quantiser this one does not clamp, so 1.0 at 16 bits stays 1.0. For
    // example, 0.3 gives nearbyint (9830.4) = 9830, and 9830 / 32768 ≈ 0.29999.
    const auto fullScale = std::ldexp (1.0, bits - 1);
    auto result = samples;
    for (int ch = 0; ch < result.numChannels(); ++ch)
        for (auto& sample : result.channel (ch))
            sample =
                static_cast<float> (std::nearbyint (static_cast<double> (sample) * fullScale) / fullScale);
    return result;
}

vst3host::AudioBuffer heldAs (int format, const vst3host::AudioBuffer& samples)
{
    const auto bits = integerBits (format);
    return bits > 0 ? quantised (samples, bits) : samples;
}

} // namespace tooltest
