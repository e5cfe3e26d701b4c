/*
 * Reads a whole WAV file into memory and decodes it to planar float. findChunks walks the chunk
 * list after the 12-byte header and keeps the first fmt and data chunks, each clipped to the bytes
 * present. readWavFile then reads the fmt fields and resolves the extensible form. It picks an
 * encoding with encodingOf, checks that the fields agree, and decodes every frame through
 * decodeSample.
 */
#include "WavReader.h"

#include "FileBytes.h"
#include "QuotedPath.h"
#include "RenderError.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>

namespace render
{

namespace
{
constexpr std::uint16_t formatPcm = 0x0001;
constexpr std::uint16_t formatFloat = 0x0003;
constexpr std::uint16_t formatExtensible = 0xFFFE;

// Assembles count bytes from the most significant down, so {0x34, 0x12} with count 2 gives 0x1234.
// count must be at most 4, and every byte read must lie inside the span.
std::uint32_t readLittleEndian (std::span<const std::uint8_t> bytes, std::size_t offset, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[offset + static_cast<std::size_t> (i)];
    return value;
}

struct Chunk
{
    std::size_t offset = 0; // of the chunk's body
    std::size_t size = 0;   // as far as the file really holds it
};

struct Layout
{
    std::optional<Chunk> format;
    std::optional<Chunk> data;
};

// Chunks are padded to even sizes. A data chunk whose size runs past the end
// (a recorder that stopped before it could patch the header) keeps what is there.
Layout findChunks (std::span<const std::uint8_t> bytes)
{
    Layout layout;
    // Offset 12 skips "RIFF", the RIFF size and "WAVE".
    std::size_t offset = 12;

    while (offset + 8 <= bytes.size())
    {
        const auto id = std::string (bytes.begin() + static_cast<std::ptrdiff_t> (offset),
                                     bytes.begin() + static_cast<std::ptrdiff_t> (offset + 4));
        const std::size_t declared = readLittleEndian (bytes, offset + 4, 4);
        const auto body = offset + 8;
        // The subtraction cannot underflow, because the loop condition leaves at least eight bytes
        // past offset.
        const auto size = std::min (declared, bytes.size() - body);

        if (id == "fmt " && ! layout.format)
            layout.format = Chunk{body, size};
        else if (id == "data" && ! layout.data)
            layout.data = Chunk{body, size};

        // A declared size past the end leaves nothing further to trust, so the walk stops after
        // keeping what is there.
        if (declared > bytes.size() - body)
            break;
        // Odd sizes skip a pad byte: a 3-byte chunk whose body starts at 20 puts the next chunk
        // header at 24.
        offset = body + declared + (declared & 1);
    }

    return layout;
}

std::optional<SampleEncoding> encodingOf (std::uint16_t format, int bitsPerSample)
{
    if (format == formatPcm)
    {
        switch (bitsPerSample)
        {
            case 8:
                return SampleEncoding::pcm8;
            case 16:
                return SampleEncoding::pcm16;
            case 24:
                return SampleEncoding::pcm24;
            case 32:
                return SampleEncoding::pcm32;
            default:
                return std::nullopt;
        }
    }

    if (format == formatFloat && bitsPerSample == 32)
        return SampleEncoding::float32;
    if (format == formatFloat && bitsPerSample == 64)
        return SampleEncoding::float64;
    return std::nullopt;
}

float decodeSample (const std::uint8_t* p, SampleEncoding encoding)
{
    switch (encoding)
    {
        case SampleEncoding::pcm8:
            // 8-bit PCM is unsigned with 128 as zero, so byte 0 decodes to -1 and byte 255 to
            // 127/128.
            return static_cast<float> (static_cast<int> (p[0]) - 128) / 128.0f;
        case SampleEncoding::pcm16:
            // The cast to int16_t reads the two bytes as signed, so 0x8000 gives -1.
            return static_cast<float> (static_cast<std::int16_t> (p[0] | (p[1] << 8))) / 32768.0f;
        case SampleEncoding::pcm24:
        {
            // Placed in the top three bytes, so the sign comes along.
            const auto value = static_cast<std::int32_t> (static_cast<std::uint32_t> (p[0]) << 8 |
                                                          static_cast<std::uint32_t> (p[1]) << 16 |
                                                          static_cast<std::uint32_t> (p[2]) << 24);
            // The top three bytes hold the 24-bit value times 256, so dividing by 2^31 scales it
            // as in the 32-bit case: 0x7FFFFF becomes just under 1.
            return static_cast<float> (static_cast<double> (value) / 2147483648.0);
        }
        case SampleEncoding::pcm32:
        {
            const auto value = static_cast<std::int32_t> (readLittleEndian ({p, 4}, 0, 4));
            return static_cast<float> (static_cast<double> (value) / 2147483648.0);
        }
        case SampleEncoding::float32:
        {
            const auto bits = readLittleEndian ({p, 4}, 0, 4);
            float value;
            std::memcpy (&value, &bits, sizeof value);
            return value;
        }
        case SampleEncoding::float64:
        {
            // Two 32-bit halves, low half first, make the 64-bit pattern, because readLittleEndian
            // returns at most 32 bits.
            const std::uint64_t bits = readLittleEndian ({p, 4}, 0, 4) |
                                       static_cast<std::uint64_t> (readLittleEndian ({p + 4, 4}, 0, 4)) << 32;
            double value;
            std::memcpy (&value, &bits, sizeof value);
            return static_cast<float> (value);
        }
    }
    return 0.0f;
}
} // namespace

WavAudio readWavFile (const std::filesystem::path& path)
{
    const auto bytes = readWholeFile (path);

    if (bytes.size() < 12 || std::memcmp (bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp (bytes.data() + 8, "WAVE", 4) != 0)
        throw RenderError (quoted (path) + " is not a WAV file (it has no RIFF/WAVE header)");

    const auto layout = findChunks (bytes);
    // The fields read below reach up to bitsPerSample at offset 14, so the chunk needs at least 16
    // bytes.
    if (! layout.format || layout.format->size < 16)
        throw RenderError (quoted (path) + " is not a usable WAV file: it has no \"fmt \" chunk");
    if (! layout.data)
        throw RenderError (quoted (path) + " is not a usable WAV file: it has no \"data\" chunk");

    const auto fmt = layout.format->offset;
    auto format = static_cast<std::uint16_t> (readLittleEndian (bytes, fmt, 2));
    const auto numChannels = static_cast<int> (readLittleEndian (bytes, fmt + 2, 2));
    const auto sampleRate = readLittleEndian (bytes, fmt + 4, 4);
    const auto blockAlign = static_cast<std::size_t> (readLittleEndian (bytes, fmt + 12, 2));
    const auto bitsPerSample = static_cast<int> (readLittleEndian (bytes, fmt + 14, 2));

    // The extensible form carries the real format in the first two bytes of its sub-format GUID.
    if (format == formatExtensible && layout.format->size >= 40)
        format = static_cast<std::uint16_t> (readLittleEndian (bytes, fmt + 24, 2));

    const auto encoding = encodingOf (format, bitsPerSample);
    if (! encoding)
    {
        char tag[8];
        std::snprintf (tag, sizeof tag, "0x%04X", format);
        throw RenderError (quoted (path) + " uses an unsupported WAV encoding (format " + tag + ", " +
                           std::to_string (bitsPerSample) +
                           " bits): use 8/16/24/32-bit PCM or 32/64-bit float");
    }

    // Samples take whole bytes, so 24 bits read three bytes. A blockAlign larger than channels
    // times bytes leaves bytes at the end of each frame that are skipped.
    const auto bytesPerSample = static_cast<std::size_t> (bitsPerSample / 8);
    if (numChannels < 1 || sampleRate == 0 ||
        blockAlign < bytesPerSample * static_cast<std::size_t> (numChannels))
        throw RenderError (quoted (path) + " is not a usable WAV file: its \"fmt \" chunk is inconsistent");

    // A trailing partial frame is dropped: 10 data bytes at a blockAlign of 4 give 2 frames.
    const auto numFrames = layout.data->size / blockAlign;
    if (numFrames == 0)
        throw RenderError (quoted (path) + " holds no audio");

    WavAudio audio;
    audio.sampleRate = sampleRate;
    audio.channels.assign (static_cast<std::size_t> (numChannels), std::vector<float> (numFrames));

    for (std::size_t frame = 0; frame < numFrames; ++frame)
    {
        // Each frame starts at a multiple of blockAlign, and its channels follow one another at
        // steps of bytesPerSample.
        const auto* p = bytes.data() + layout.data->offset + frame * blockAlign;
        for (std::size_t ch = 0; ch < audio.channels.size(); ++ch)
            audio.channels[ch][frame] = decodeSample (p + ch * bytesPerSample, *encoding);
    }

    return audio;
}

} // namespace render
