/*
 * Builds WAV files byte by byte from samples and a layout, and takes WAV bytes apart into header
 * fields and raw data, without relying on the tool's reader or writer. encodeWav builds the fmt
 * chunk and the interleaved data, then wraps them, with any extra chunks, in the RIFF header.
 * decodedValues predicts what a reader should get back by using the same quantise as the encoder.
 * parseWav walks the chunks by their sizes, and floatSamples turns the data bytes of a 32-bit
 * float file into samples.
 */
#include "WavBytes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tooltest
{

namespace
{
// Writes the low byte first. A negative integer cast to uint64 writes its two's-complement low
// bytes, so -1 at 2 bytes gives FF FF.
void put (std::vector<std::uint8_t>& bytes, std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back (static_cast<std::uint8_t> (value >> (8 * i)));
}

void putTag (std::vector<std::uint8_t>& bytes, const std::string& tag)
{
    bytes.insert (bytes.end(), tag.begin(), tag.end());
}

// Reads count bytes, low byte first; at() throws std::out_of_range when the bytes run past the
// end, as with a truncated fmt chunk.
std::uint32_t get (const std::vector<std::uint8_t>& bytes, std::size_t offset, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes.at (offset + static_cast<std::size_t> (i));
    return value;
}

// The integer that a sample becomes at the layout's bit depth.
std::int64_t quantise (float sample, int bits)
{
    const auto fullScale = std::ldexp (1.0, bits - 1);
    const auto value = std::nearbyint (static_cast<double> (sample) * fullScale);
    // Clamps to the integer range: 1.0 at 16 bits gives 32768, clamped to 32767, while -1.0 gives
    // -32768 exactly.
    return static_cast<std::int64_t> (std::clamp (value, -fullScale, fullScale - 1.0));
}

bool isFloat (const WavLayout& layout)
{
    // The sample encoding follows floatSamples alone; formatTag only goes into the header.
    return layout.floatSamples;
}
} // namespace

std::vector<std::uint8_t> encodeWav (const WavLayout& layout, const vst3host::AudioBuffer& audio)
{
    const auto bytesPerSample = layout.bitsPerSample / 8;
    const auto blockAlign = static_cast<std::uint32_t> (layout.numChannels * bytesPerSample);
    const auto extensible = layout.formatTag == 0xFFFE;

    std::vector<std::uint8_t> fmt;
    put (fmt, layout.formatTag, 2);
    put (fmt, static_cast<std::uint32_t> (layout.numChannels), 2);
    put (fmt, layout.sampleRate, 4);
    // For 2 channels of 16 bits, blockAlign is 4 and the byte rate is 48000 * 4 = 192000.
    put (fmt, layout.sampleRate * blockAlign, 4);
    put (fmt, blockAlign, 2);
    put (fmt, static_cast<std::uint32_t> (layout.bitsPerSample), 2);
    if (extensible)
    {
        // 22 is the size of the extension: 2 bytes of valid bits, 4 of channel mask and 16 of
        // sub-format. The 16 are the 2-byte tag plus the 14 bytes after it, which makes the fmt
        // chunk 40 bytes.
        put (fmt, 22, 2);
        put (fmt, static_cast<std::uint32_t> (layout.bitsPerSample), 2);
        put (fmt, layout.numChannels == 1 ? 0x4 : 0x3, 4);
        put (fmt, layout.subFormatTag, 2);
        const std::uint8_t guidTail[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert (fmt.end(), std::begin (guidTail), std::end (guidTail));
    }
    else if (layout.formatTag != 1)
    {
        // A non-PCM format that is not extensible ends with a zero extension size, giving an
        // 18-byte fmt chunk; PCM keeps the 16-byte form.
        put (fmt, 0, 2);
    }

    std::vector<std::uint8_t> data;
    for (int i = 0; i < audio.numSamples(); ++i)
    {
        for (int ch = 0; ch < layout.numChannels; ++ch)
        {
            const auto sample = audio.channel (ch)[static_cast<std::size_t> (i)];
            if (isFloat (layout))
            {
                std::uint32_t bits;
                std::memcpy (&bits, &sample, 4);
                put (data, bits, 4);
            }
            else if (layout.bitsPerSample == 8)
            {
                // 8-bit WAV samples are unsigned, so the signed value is offset: -0.5 gives -64 +
                // 128 = 64.
                put (data, static_cast<std::uint64_t> (quantise (sample, 8) + 128), 1);
            }
            else
            {
                put (data, static_cast<std::uint64_t> (quantise (sample, layout.bitsPerSample)),
                     bytesPerSample);
            }
        }
    }

    std::vector<std::uint8_t> body;
    putTag (body, "WAVE");
    putTag (body, "fmt ");
    put (body, fmt.size(), 4);
    body.insert (body.end(), fmt.begin(), fmt.end());
    for (const auto& id : layout.chunksBeforeData)
    {
        putTag (body, id);
        // The size field says 5 and leaves out the pad byte, so a reader must skip the odd byte
        // itself.
        put (body, 5, 4);
        putTag (body, "abcde");
        body.push_back (0); // pad to an even size
    }
    putTag (body, "data");
    put (body, data.size(), 4);
    body.insert (body.end(), data.begin(), data.end());
    if (data.size() % 2 != 0)
        body.push_back (0);

    std::vector<std::uint8_t> file;
    putTag (file, "RIFF");
    // The RIFF size counts everything after its own 8-byte header: WAVE, each chunk and each pad
    // byte.
    put (file, body.size(), 4);
    file.insert (file.end(), body.begin(), body.end());
    return file;
}

vst3host::AudioBuffer decodedValues (const WavLayout& layout, const vst3host::AudioBuffer& audio)
{
    vst3host::AudioBuffer values (audio.numChannels(), audio.numSamples());
    for (int ch = 0; ch < audio.numChannels(); ++ch)
    {
        for (int i = 0; i < audio.numSamples(); ++i)
        {
            const auto sample = audio.channel (ch)[static_cast<std::size_t> (i)];
            // Predicts the round trip through the encoder: 1.0 at 16 bits reads back as 32767 /
            // 32768 ≈ 0.99997. The 8-bit offset cancels out, so 8-bit needs no separate case.
            values.channel (ch)[static_cast<std::size_t> (i)] =
                isFloat (layout)
                    ? sample
                    : static_cast<float> (static_cast<double> (quantise (sample, layout.bitsPerSample)) /
                                          std::ldexp (1.0, layout.bitsPerSample - 1));
        }
    }
    return values;
}

ParsedWav parseWav (const std::vector<std::uint8_t>& bytes)
{
    ParsedWav wav;
    // Input that is too short or is not RIFF/WAVE gives the default result: every field zero and
    // riffSizeMatches false.
    if (bytes.size() < 12 || std::memcmp (bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp (bytes.data() + 8, "WAVE", 4) != 0)
        return wav;

    wav.riffSizeMatches = get (bytes, 4, 4) + 8u == bytes.size();

    // Stops when fewer than 8 bytes remain for a chunk header. Unknown chunks are skipped, and a
    // repeated fmt or data chunk overwrites the earlier one.
    for (std::size_t offset = 12; offset + 8 <= bytes.size();)
    {
        const std::string id (bytes.begin() + static_cast<std::ptrdiff_t> (offset),
                              bytes.begin() + static_cast<std::ptrdiff_t> (offset + 4));
        const auto size = get (bytes, offset + 4, 4);
        const auto body = offset + 8;

        if (id == "fmt ")
        {
            wav.formatTag = static_cast<std::uint16_t> (get (bytes, body, 2));
            wav.numChannels = static_cast<int> (get (bytes, body + 2, 2));
            wav.sampleRate = get (bytes, body + 4, 4);
            wav.byteRate = get (bytes, body + 8, 4);
            wav.blockAlign = static_cast<int> (get (bytes, body + 12, 2));
            wav.bitsPerSample = static_cast<int> (get (bytes, body + 14, 2));
        }
        else if (id == "data")
        {
            // A data size that overstates the file is cut at the file's end instead of failing.
            wav.data.assign (bytes.begin() + static_cast<std::ptrdiff_t> (body),
                             bytes.begin() + static_cast<std::ptrdiff_t> (
                                                 std::min<std::size_t> (body + size, bytes.size())));
        }
        // Skips the pad byte after an odd-sized chunk: a chunk of size 5 advances the offset by 8
        // + 5 + 1 = 14 bytes.
        offset = body + size + (size & 1);
    }
    return wav;
}

vst3host::AudioBuffer floatSamples (const ParsedWav& wav)
{
    const auto frames = static_cast<int> (wav.numFrames());
    vst3host::AudioBuffer audio (wav.numChannels, frames);
    for (int i = 0; i < frames; ++i)
    {
        for (int ch = 0; ch < wav.numChannels; ++ch)
        {
            // Assumes 4-byte float samples: with 2 channels and blockAlign 8, frame 3, channel 1
            // starts at byte 3 * 8 + 4 = 28.
            const auto offset = static_cast<std::size_t> (i * wav.blockAlign + ch * 4);
            std::uint32_t bits = get (wav.data, offset, 4);
            float sample;
            std::memcpy (&sample, &bits, 4);
            audio.channel (ch)[static_cast<std::size_t> (i)] = sample;
        }
    }
    return audio;
}

} // namespace tooltest
