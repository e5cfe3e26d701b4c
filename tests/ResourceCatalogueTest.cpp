/*
 * Checks the embedded WAV and PNG resources against the committed files they come from and against
 * their file formats. Each test walks the `embedded::wavItems` or `embedded::pngItems` tables,
 * which carry the file name, data pointer, byte size and, for WAVs, the frame count. The small
 * helpers read raw header fields by byte offset. WAVs are checked down to a fixed chunk layout
 * that puts sample data at byte 690. PNGs are checked by chunk structure and by decoding through
 * JUCE. The `pngItems` table is expected to hold the background first and the filmstrips after it.
 */
#include <gtest/gtest.h>

#include "EmbeddedItems.h"
#include "PngChunkReader.h"

#include <juce_graphics/juce_graphics.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
// Assembles an unsigned value from `bytes` bytes stored lowest first, by walking from the last
// byte back to the first. For example, the bytes 0x40 0x02 give 0x0240, which is 576.
std::uint32_t littleEndian (const char* data, int offset, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t> (data[offset + i]);
    return value;
}

std::string text (const char* data, int offset, int length)
{
    return std::string (data + offset, static_cast<std::size_t> (length));
}

// Returns true for a zero length, since the loop then never runs.
bool allZero (const char* data, int offset, int length)
{
    for (int i = 0; i < length; ++i)
        if (data[offset + i] != 0)
            return false;
    return true;
}

// 'd' in the pattern stands for any decimal digit; other characters stand for themselves.
bool matchesDigitPattern (const std::string& value, const std::string& pattern)
{
    if (value.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        const bool isDigit = value[i] >= '0' && value[i] <= '9';
        if (pattern[i] == 'd' ? ! isDigit : value[i] != pattern[i])
            return false;
    }
    return true;
}

// Reads the named file from the resource directory in binary. A missing file yields an empty
// string, which the size assertion in the caller then reports.
std::string readCommittedFile (const char* name)
{
    std::ifstream stream (std::string (TESSALUMEN_RESOURCE_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char> (stream), std::istreambuf_iterator<char>()};
}

// JUCE's image cache decodes the bytes and returns an invalid image when they cannot be decoded.
// The tests check for that with `isValid`.
juce::Image decodePng (const embedded::PngItem& item)
{
    return juce::ImageCache::getFromMemory (item.data, item.size);
}
} // namespace

TEST (ResourceCatalogue, EveryItemEmbedsItsWholeCommittedFile)
{
    // Both item kinds are gathered into one list of name, data and size, so that a single loop
    // covers them.
    std::vector<std::pair<const char*, std::pair<const char*, int>>> items;
    for (const auto& wav : embedded::wavItems)
        items.push_back ({wav.file, {wav.data, wav.size}});
    for (const auto& png : embedded::pngItems)
        items.push_back ({png.file, {png.data, png.size}});

    for (const auto& [file, item] : items)
    {
        SCOPED_TRACE (file);
        const std::string committed = readCommittedFile (file);
        // `ASSERT_EQ` ends this test on a size mismatch, so the `memcmp` below never reads past
        // the shorter buffer.
        ASSERT_EQ (static_cast<std::size_t> (item.second), committed.size());
        EXPECT_EQ (0, std::memcmp (item.first, committed.data(), committed.size()));
    }
}

TEST (ResourceCatalogue, SizeConstantsEndWhereTheFileFormatsEnd)
{
    for (const auto& wav : embedded::wavItems)
    {
        SCOPED_TRACE (wav.file);
        EXPECT_EQ (text (wav.data, 0, 4), "RIFF");
        // The RIFF size field counts everything after its own 8 bytes of tag and size. The item
        // must therefore be exactly that field plus 8 long, with no trailing bytes.
        EXPECT_EQ (static_cast<std::uint32_t> (wav.size), littleEndian (wav.data, 4, 4) + 8);
    }
    for (const auto& png : embedded::pngItems)
    {
        SCOPED_TRACE (png.file);
        // Bytes 1 to 3 of a PNG signature spell "PNG". Byte 0 is not a letter, so it is skipped.
        EXPECT_EQ (text (png.data, 1, 3), "PNG");
        // The item ends exactly where its IEND chunk does.
        const auto file = PngFile::read (png.data, static_cast<std::size_t> (png.size));
        ASSERT_FALSE (file.chunks.empty());
        EXPECT_FALSE (file.truncated);
        EXPECT_EQ (file.chunks.back().type, "IEND");
        EXPECT_EQ (file.bytesAfterLastChunk, 0u);
    }
}

TEST (ResourceCatalogue, WavItemsOpenAs48kHzMono24BitWithTheirFrameCounts)
{
    for (const auto& wav : embedded::wavItems)
    {
        SCOPED_TRACE (wav.file);
        const auto reader = embedded::openWav (wav);
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->sampleRate, 48000.0);
        EXPECT_EQ (reader->numChannels, 1u);
        EXPECT_EQ (reader->bitsPerSample, 24u);
        EXPECT_FALSE (reader->usesFloatingPointData);
        EXPECT_EQ (reader->lengthInSamples, wav.frames);
        // The 690 bytes are the header: RIFF and WAVE 12, fmt 8+16, bext 8+602, junk 8+28 and the
        // data chunk header 8. Each frame adds 3 bytes for one 24-bit channel.
        EXPECT_EQ (wav.size, 690 + 3 * wav.frames);
    }
}

TEST (ResourceCatalogue, WavChunksFollowTheDocumentedLayout)
{
    for (const auto& wav : embedded::wavItems)
    {
        SCOPED_TRACE (wav.file);
        const char* d = wav.data;
        EXPECT_EQ (text (d, 8, 4), "WAVE");

        EXPECT_EQ (text (d, 12, 4), "fmt ");
        EXPECT_EQ (littleEndian (d, 16, 4), 16u);
        EXPECT_EQ (littleEndian (d, 20, 2), 1u);      // integer PCM
        EXPECT_EQ (littleEndian (d, 22, 2), 1u);      // channels
        EXPECT_EQ (littleEndian (d, 24, 4), 48000u);  // sample rate
        // The byte rate is 48000 frames a second times 3 bytes a frame.
        EXPECT_EQ (littleEndian (d, 28, 4), 144000u); // byte rate
        EXPECT_EQ (littleEndian (d, 32, 2), 3u);      // block align
        EXPECT_EQ (littleEndian (d, 34, 2), 24u);     // bits

        EXPECT_EQ (text (d, 36, 4), "bext");
        EXPECT_EQ (littleEndian (d, 40, 4), 602u);
        // Offsets from here on are relative to the start of the bext chunk's body. The body
        // follows the Broadcast Wave field order: description 256, originator 32, originator
        // reference 32, date 10, time 8, time reference 8, version 2, then zeros up to its 602
        // bytes.
        constexpr int bext = 44;
        EXPECT_TRUE (allZero (d, bext, 256)) << "Description";
        EXPECT_EQ (text (d, bext + 256, 32), std::string ("tessalumen-irgen") + std::string (16, '\0'));
        EXPECT_TRUE (allZero (d, bext + 288, 32)) << "OriginatorReference";
        const std::string date = text (d, bext + 320, 10);
        const std::string time = text (d, bext + 330, 8);
        EXPECT_TRUE (matchesDigitPattern (date, "dddd-dd-dd")) << date;
        EXPECT_TRUE (matchesDigitPattern (time, "dd-dd-dd")) << time;
        // The 64-bit time reference is stored as its low 32 bits followed by its high 32 bits.
        const std::uint64_t timeReference =
            littleEndian (d, bext + 338, 4) |
            (static_cast<std::uint64_t> (littleEndian (d, bext + 342, 4)) << 32);
        // Exactly one named file must carry a zero time reference. Every other item must carry a
        // non-zero one.
        if (std::string (wav.file) == "impulse2.wav")
            EXPECT_EQ (timeReference, 0u);
        else
            EXPECT_NE (timeReference, 0u);
        EXPECT_EQ (littleEndian (d, bext + 346, 2), 1u) << "Version";
        EXPECT_TRUE (allZero (d, bext + 348, 602 - 348)) << "UMID, loudness and reserved";

        EXPECT_EQ (text (d, 646, 4), "junk");
        EXPECT_EQ (littleEndian (d, 650, 4), 28u);
        EXPECT_TRUE (allZero (d, 654, 28));

        EXPECT_EQ (text (d, 682, 4), "data");
        EXPECT_EQ (littleEndian (d, 686, 4), static_cast<std::uint32_t> (3 * wav.frames));
    }
}

TEST (ResourceCatalogue, NoTwoWavsShareTheirSampleData)
{
    for (std::size_t a = 0; a < embedded::wavItems.size(); ++a)
        for (std::size_t b = a + 1; b < embedded::wavItems.size(); ++b)
        {
            const auto& first = embedded::wavItems[a];
            const auto& second = embedded::wavItems[b];
            // Only the frames that both files have are compared, starting at the common 690-byte
            // data offset, so neither read runs past the shorter item.
            const auto common = static_cast<std::size_t> (3 * std::min (first.frames, second.frames));
            EXPECT_NE (0, std::memcmp (first.data + 690, second.data + 690, common))
                << first.file << " and " << second.file;
        }
}

TEST (ResourceCatalogue, FilmstripsStackOneHundredSquareFrames)
{
    // The loop starts at 1 because item 0 is the background, which is tested on its own below.
    for (std::size_t i = 1; i < embedded::pngItems.size(); ++i)
    {
        SCOPED_TRACE (embedded::pngItems[i].file);
        const juce::Image strip = decodePng (embedded::pngItems[i]);
        ASSERT_TRUE (strip.isValid());
        // The ratio uses integer division, so any height from 100 to 101 widths less one passes.
        // With a width of 64, for example, heights 6400 to 6463 give 100.
        EXPECT_EQ (strip.getHeight() / strip.getWidth(), 100);
    }
}

TEST (ResourceCatalogue, BackgroundDecodesTo1300By600WithoutTransparency)
{
    const juce::Image background = decodePng (embedded::pngItems[0]);
    ASSERT_TRUE (background.isValid());
    ASSERT_EQ (background.getWidth(), 1300);
    ASSERT_EQ (background.getHeight(), 600);

    // A read-only view of the pixels is enough here. Every pixel must be fully opaque, alpha 0xff.
    const juce::Image::BitmapData pixels (background, juce::Image::BitmapData::readOnly);
    int transparent = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.getPixelColour (x, y).getAlpha() != 0xff)
                ++transparent;
    EXPECT_EQ (transparent, 0);
}
