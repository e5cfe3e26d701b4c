/*
 * Writes a WAV file to an open stream in three stages. The constructor writes a header with zero
 * sizes and remembers where the sizes go. write encodes blocks of planar float as interleaved
 * little-endian samples. finish pads the data and seeks back to patch the RIFF, fact and data
 * sizes. Once a write fails, `failed` stays set and every later put throws.
 */
#include "WavWriter.h"

#include "RenderError.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace render
{

namespace
{
constexpr std::uint16_t formatPcm = 0x0001;
constexpr std::uint16_t formatFloat = 0x0003;

// RIFF sizes are 32 bits: what is left of 4 GiB after the header.
constexpr long long maxDataBytes = std::numeric_limits<std::uint32_t>::max() - 64;

void appendLittleEndian (std::vector<std::uint8_t>& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back (static_cast<std::uint8_t> (value >> (8 * i)));
}

void appendTag (std::vector<std::uint8_t>& bytes, const char* tag)
{
    bytes.insert (bytes.end(), tag, tag + 4);
}

// Only 16-bit and 24-bit PCM and 32-bit float can be written; the other encodings fall through to
// the throw.
int bytesFor (SampleEncoding encoding)
{
    switch (encoding)
    {
        case SampleEncoding::pcm16:
            return 2;
        case SampleEncoding::pcm24:
            return 3;
        case SampleEncoding::float32:
            return 4;
        case SampleEncoding::pcm8:
        case SampleEncoding::pcm32:
        case SampleEncoding::float64:
            break;
    }
    throw RenderError (std::string ("cannot write ") + describe (encoding) + " WAV files");
}
} // namespace

WavWriter::WavWriter (std::FILE* output, int channels, double sampleRate, SampleEncoding sampleEncoding)
    : file (output)
    , numChannels (channels)
    , encoding (sampleEncoding)
    , bytesPerSample (bytesFor (sampleEncoding))
{
    const auto isFloat = encoding == SampleEncoding::float32;
    const auto blockAlign = static_cast<std::uint32_t> (numChannels * bytesPerSample);
    // The header stores an integer rate, so the rate is rounded: 44100.4 is written as 44100.
    const auto rate = static_cast<std::uint32_t> (std::lround (sampleRate));

    std::vector<std::uint8_t> header;
    appendTag (header, "RIFF");
    appendLittleEndian (header, 0, 4); // patched by finish()
    appendTag (header, "WAVE");

    appendTag (header, "fmt ");
    appendLittleEndian (header, isFloat ? 18 : 16, 4);
    appendLittleEndian (header, isFloat ? formatFloat : formatPcm, 2);
    appendLittleEndian (header, static_cast<std::uint32_t> (numChannels), 2);
    appendLittleEndian (header, rate, 4);
    // The byte rate is the rate times blockAlign: 48000 Hz stereo 24-bit gives 48000 × 6 = 288000.
    appendLittleEndian (header, rate * blockAlign, 4);
    appendLittleEndian (header, blockAlign, 2);
    appendLittleEndian (header, static_cast<std::uint32_t> (8 * bytesPerSample), 2);

    // Formats other than PCM carry an extension size and a "fact" chunk with the frame count.
    if (isFloat)
    {
        appendLittleEndian (header, 0, 2);
        appendTag (header, "fact");
        appendLittleEndian (header, 4, 4);
        factFramesOffset = static_cast<long> (header.size());
        appendLittleEndian (header, 0, 4);
    }

    appendTag (header, "data");
    dataSizeOffset = static_cast<long> (header.size());
    appendLittleEndian (header, 0, 4);

    put (header);
}

void WavWriter::write (std::span<const float* const> channels, int numFrames)
{
    const auto frameBytes = static_cast<std::size_t> (numChannels * bytesPerSample);
    // The check comes before encoding, so a refused block writes nothing. For example, stereo
    // 24-bit has 6-byte frames, so about 715 million frames fit.
    if ((frames + numFrames) * static_cast<long long> (frameBytes) > maxDataBytes)
        throw RenderError ("the output would be larger than the 4 GiB that a WAV file can hold");

    scratch.resize (frameBytes * static_cast<std::size_t> (numFrames));
    auto* out = scratch.data();

    for (int i = 0; i < numFrames; ++i)
        for (int ch = 0; ch < numChannels; ++ch, out += bytesPerSample)
            encode (channels[static_cast<std::size_t> (ch)][i], out);

    put (scratch);
    frames += numFrames;
}

void WavWriter::encode (float sample, std::uint8_t* out)
{
    if (encoding == SampleEncoding::float32)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &sample, sizeof bits);
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<std::uint8_t> (bits >> (8 * i));
        return;
    }

    // Full scale is 2^15 or 2^23, so 1.0 lands one past the largest integer and is clipped, while
    // -1.0 fits exactly.
    const auto fullScale = encoding == SampleEncoding::pcm16 ? 32768.0 : 8388608.0;
    auto value = std::nearbyint (static_cast<double> (sample) * fullScale);

    // Out-of-range and NaN samples are counted in clipped. NaN becomes silence and the others the
    // nearest end, so 1.5 at 16 bits becomes 32767.
    if (value > fullScale - 1.0 || value < -fullScale || std::isnan (value))
    {
        ++clipped;
        value = std::isnan (value) ? 0.0 : std::clamp (value, -fullScale, fullScale - 1.0);
    }

    // Going through int32_t keeps the two's-complement pattern, and the low bytes are written
    // least significant first: -1 at 16 bits writes 0xFF 0xFF.
    const auto bits = static_cast<std::uint32_t> (static_cast<std::int32_t> (value));
    for (int i = 0; i < bytesPerSample; ++i)
        out[i] = static_cast<std::uint8_t> (bits >> (8 * i));
}

void WavWriter::put (std::span<const std::uint8_t> bytes)
{
    // A short write sets failed for good, so put throws on this call and on every later one.
    if (! failed && std::fwrite (bytes.data(), 1, bytes.size(), file) != bytes.size())
        failed = true;
    if (failed)
        throw RenderError (std::string ("cannot write the output: ") + std::strerror (errno));
}

void WavWriter::finish()
{
    const auto dataBytes = static_cast<std::uint32_t> (frames * numChannels * bytesPerSample);

    // A chunk of odd size is followed by a pad byte, which the RIFF size counts.
    if (dataBytes % 2 != 0)
        put (std::vector<std::uint8_t>{0});

    const auto patch = [this] (long offset, std::uint32_t value)
    {
        std::vector<std::uint8_t> bytes;
        appendLittleEndian (bytes, value, 4);
        // A failed seek sets failed, which makes the following put throw instead of writing at the
        // wrong place.
        if (std::fseek (file, offset, SEEK_SET) != 0)
            failed = true;
        put (bytes);
    };

    // The file ends after the data size field, the data and the pad byte. For PCM, dataSizeOffset
    // is 40, so 3 data bytes give 44 + 3 + 1 = 48, stored as a RIFF size of 40.
    const auto fileBytes = static_cast<std::uint32_t> (dataSizeOffset + 4) + dataBytes + (dataBytes % 2);
    patch (4, fileBytes - 8);
    if (factFramesOffset >= 0)
        patch (factFramesOffset, static_cast<std::uint32_t> (frames));
    patch (dataSizeOffset, dataBytes);

    // Flushing here brings buffered write errors to light before the caller takes the file as
    // complete.
    if (std::fflush (file) != 0)
    {
        failed = true;
        throw RenderError (std::string ("cannot write the output: ") + std::strerror (errno));
    }
}

} // namespace render
