/*
 * Checks that each embedded artwork PNG has the byte layout expected of it: the chunk order, an
 * 8-bit RGBA non-interlaced header, how image data is split across IDAT chunks, correct CRCs, and
 * image data that inflates to exactly one filtered row per line. A parameterised fixture parses
 * one table entry with PngFile::read for each test, and every TEST_P then inspects the parsed
 * chunks. The background gets one more plain test for the contents of its colour-space chunks.
 * Each test instance is named by its entry's name field.
 */
#include <gtest/gtest.h>

#include "PngChunkReader.h"

#include <BinaryData.h>
#include <zlib.h>

namespace
{
struct EmbeddedPicture
{
    const char* name;
    const char* data;
    int size;
    uint32_t width;
    uint32_t height;
    // True when sRGB, gAMA and pHYs sit between IHDR and the first IDAT, in that order.
    bool hasColourSpaceChunks;
    // When nonzero, SplitsImageDataAsDocumented checks only that the IDAT count matches and skips
    // the size rule.
    size_t requiredIdatCount; // 0: any count, each chunk at most 32768 bytes
};

const EmbeddedPicture embeddedPictures[] = {
    {"background", BinaryData::background_png, BinaryData::background_pngSize, 1300, 600, true, 8},
    {"knobSmallA", BinaryData::knobSmallA_png, BinaryData::knobSmallA_pngSize, 100, 10000, false, 0},
    {"knobSmallB", BinaryData::knobSmallB_png, BinaryData::knobSmallB_pngSize, 100, 10000, false, 0},
    {"knobLarge", BinaryData::knobLarge_png, BinaryData::knobLarge_pngSize, 200, 20000, false, 0},
};

// Lets gtest print an entry by its name in failure messages instead of dumping its bytes.
void PrintTo (const EmbeddedPicture& picture, std::ostream* out)
{
    *out << picture.name;
}

class EmbeddedPng : public ::testing::TestWithParam<EmbeddedPicture>
{
protected:
    // Parsed afresh for each test from the parameter; the int size constant is cast to size_t for
    // the reader.
    PngFile file = PngFile::read (GetParam().data, static_cast<size_t> (GetParam().size));
};

std::vector<std::string> chunkTypes (const PngFile& file)
{
    std::vector<std::string> types;
    for (const auto& chunk : file.chunks)
        types.push_back (chunk.type);
    return types;
}
} // namespace

TEST_P (EmbeddedPng, HasTheChunkSequenceOfItsKind)
{
    const auto& picture = GetParam();
    ASSERT_TRUE (file.signatureValid);
    ASSERT_FALSE (file.truncated);
    EXPECT_EQ (file.bytesAfterLastChunk, 0u) << "the size constant must end just past IEND";

    const auto types = chunkTypes (file);
    // IHDR alone, or IHDR plus the three colour-space chunks; the assertion requires at least one
    // IDAT and IEND after them. The background, for example, with 4 header chunks, 8 IDATs and
    // IEND gives 13 types, so 13 - 4 - 1 = 8 IDATs are expected.
    const size_t headerCount = picture.hasColourSpaceChunks ? 4 : 1;
    ASSERT_GT (types.size(), headerCount + 1);

    std::vector<std::string> expected{"IHDR"};
    if (picture.hasColourSpaceChunks)
        expected.insert (expected.end(), {"sRGB", "gAMA", "pHYs"});
    // Every chunk between the header and the last is expected to be IDAT, whatever their number;
    // the number itself is checked in SplitsImageDataAsDocumented.
    expected.insert (expected.end(), types.size() - headerCount - 1, "IDAT");
    expected.push_back ("IEND");
    EXPECT_EQ (types, expected);

    // IEND must carry no data.
    EXPECT_TRUE (file.chunks.back().data.empty());
}

TEST_P (EmbeddedPng, HeaderDescribesEightBitRgbaWithoutInterlace)
{
    ASSERT_FALSE (file.chunks.empty());
    const auto& ihdr = file.chunks.front();
    ASSERT_EQ (ihdr.type, "IHDR");
    ASSERT_EQ (ihdr.data.size(), 13u);

    // bigEndianAt takes a chunk index and a byte offset; width and height are the first two 4-byte
    // big-endian fields of IHDR.
    EXPECT_EQ (file.bigEndianAt (0, 0), GetParam().width);
    EXPECT_EQ (file.bigEndianAt (0, 4), GetParam().height);
    EXPECT_EQ (ihdr.data[8], 8) << "bit depth";
    EXPECT_EQ (ihdr.data[9], 6) << "colour type RGBA";
    EXPECT_EQ (ihdr.data[10], 0) << "compression";
    EXPECT_EQ (ihdr.data[11], 0) << "filter method";
    EXPECT_EQ (ihdr.data[12], 0) << "interlace";
}

TEST_P (EmbeddedPng, SplitsImageDataAsDocumented)
{
    std::vector<size_t> idatSizes;
    for (const auto& chunk : file.chunks)
        if (chunk.type == "IDAT")
            idatSizes.push_back (chunk.data.size());

    if (GetParam().requiredIdatCount > 0)
    {
        EXPECT_EQ (idatSizes.size(), GetParam().requiredIdatCount);
        return;
    }

    ASSERT_FALSE (idatSizes.empty());
    // Every chunk but the last must be exactly 32768 bytes, and the last at most that. For
    // example, 70000 bytes of data pass only as 32768, 32768 and 4464.
    for (size_t i = 0; i < idatSizes.size(); ++i)
    {
        EXPECT_LE (idatSizes[i], 32768u) << "IDAT " << i;
        if (i + 1 < idatSizes.size())
        {
            EXPECT_EQ (idatSizes[i], 32768u) << "only the last IDAT may be short";
        }
    }
}

TEST_P (EmbeddedPng, EveryChunkCarriesAValidCrc)
{
    ASSERT_FALSE (file.chunks.empty());
    for (const auto& chunk : file.chunks)
        EXPECT_EQ (chunk.storedCrc, pngCrc (chunk.type, chunk.data)) << chunk.type;
}

TEST_P (EmbeddedPng, ImageDataInflatesToOneFilteredRowPerLine)
{
    std::vector<uint8_t> compressed;
    for (const auto& chunk : file.chunks)
        if (chunk.type == "IDAT")
            compressed.insert (compressed.end(), chunk.data.begin(), chunk.data.end());

    // Not interlaced: exactly height rows of one filter byte and four bytes per pixel.
    const size_t rowBytes = 1 + 4 * size_t (GetParam().width);
    // For the background that is 1 + 4 * 1300 = 5201 bytes per row, times 600 rows, giving 3120600
    // bytes.
    const size_t expectedSize = rowBytes * GetParam().height;
    // Sized one byte past the expected size, so inflating cannot end exactly at the expected size
    // while more data remains; any excess either fails the call or reports a larger size below.
    std::vector<uint8_t> raw (expectedSize + 1);
    auto rawSize = static_cast<uLongf> (raw.size());
    ASSERT_EQ (uncompress (raw.data(), &rawSize, compressed.data(), static_cast<uLong> (compressed.size())),
               Z_OK);
    ASSERT_EQ (rawSize, expectedSize);

    // PNG defines filter types 0 to 4; any higher first byte of a row means the rows are
    // misaligned or corrupt.
    for (size_t row = 0; row < GetParam().height; ++row)
        ASSERT_LE (raw[row * rowBytes], 4) << "filter type of row " << row;
}

TEST (EmbeddedPngColourSpace, BackgroundDeclaresSrgbGammaAndDensity)
{
    const auto file = PngFile::read (BinaryData::background_png, BinaryData::background_pngSize);
    // Index 0 is IHDR, so the three colour-space chunks must follow it at indices 1 to 3.
    ASSERT_GE (file.chunks.size(), 4u);

    ASSERT_EQ (file.chunks[1].type, "sRGB");
    EXPECT_EQ (file.chunks[1].data, std::vector<uint8_t>{0}) << "rendering intent: perceptual";

    ASSERT_EQ (file.chunks[2].type, "gAMA");
    ASSERT_EQ (file.chunks[2].data.size(), 4u);
    // gAMA stores the gamma times 100000, and 45455 is the value for 1/2.2.
    EXPECT_EQ (file.bigEndianAt (2, 0), 45455u);

    ASSERT_EQ (file.chunks[3].type, "pHYs");
    ASSERT_EQ (file.chunks[3].data.size(), 9u);
    // pHYs holds pixels per unit for x and then y, as 4-byte big-endian fields, followed by a
    // one-byte unit; 5669 pixels per metre is about 144 per inch.
    EXPECT_EQ (file.bigEndianAt (3, 0), 5669u);
    EXPECT_EQ (file.bigEndianAt (3, 4), 5669u);
    EXPECT_EQ (file.chunks[3].data[8], 1) << "unit: metre";
}

// Each TEST_P runs once per table entry, and the lambda names the instance by its name field, so a
// failure reads as Artwork/EmbeddedPng.Test/background.
INSTANTIATE_TEST_SUITE_P (Artwork, EmbeddedPng, ::testing::ValuesIn (embeddedPictures),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });
