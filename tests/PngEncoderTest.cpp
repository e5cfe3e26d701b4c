/*
 * Tests PngEncoder by the bytes and pixels it produces. It checks the straight-alpha conversion of
 * every possible premultiplied value, a round trip through JUCE's own decoder, which chunks the
 * Options switch on, and how the compressed data is shared among IDAT chunks. PngChunkReader
 * supplies chunk types and sizes straight from the file's bytes.
 */
#include <gtest/gtest.h>

#include "PngChunkReader.h"
#include "PngEncoder.h"

#include <cmath>

namespace
{
// Gives the stored premultiplied channels of an ARGB image instead of a converted Colour, so the
// tests can write exact stored values and compare them.
juce::PixelARGB& storedPixel (const juce::Image::BitmapData& pixels, int x, int y)
{
    return *reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y));
}

// A picture with every kind of pixel an anti-aliased drawing has: opaque, clear and partly covered.
juce::Image translucentGradient()
{
    juce::Image image (juce::Image::ARGB, 37, 23, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    // The gradient runs from opaque to alpha 0x10 and the ellipse sits at fractional coordinates,
    // so the image has opaque, translucent and anti-aliased edge pixels.
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff2040c0), 0, 0, juce::Colour (0x10f0a020), 37, 0, false));
    g.fillRect (0, 0, 37, 15);
    g.setColour (juce::Colour (0x80336699));
    g.fillEllipse (10.3f, 8.6f, 20.0f, 11.0f);
    return image;
}

// IDAT payload sizes in file order; all other chunk types are skipped.
std::vector<size_t> idatSizes (const std::vector<uint8_t>& png)
{
    std::vector<size_t> sizes;
    for (const auto& chunk : PngFile::read (png.data(), png.size()).chunks)
        if (chunk.type == "IDAT")
            sizes.push_back (chunk.data.size());
    return sizes;
}
} // namespace

TEST (PngEncoder, UnpremultipliesEveryStoredValueToTheNearestStraightLevel)
{
    // Row a holds alpha a; column p holds the premultiplied level p (only p <= a can occur).
    juce::Image image (juce::Image::ARGB, 256, 256, true, juce::SoftwareImageType());
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    // setARGB takes channels that are already premultiplied. Red and green get level and blue gets
    // alpha - level, so every pixel with p <= alpha is covered, and the columns past alpha keep
    // the cleared value.
    for (int alpha = 0; alpha < 256; ++alpha)
        for (int level = 0; level <= alpha; ++level)
            storedPixel (pixels, level, alpha)
                .setARGB ((juce::uint8) alpha, (juce::uint8) level, (juce::uint8) level,
                          (juce::uint8) (alpha - level));

    std::vector<uint8_t> row (256 * 4);
    for (int alpha = 0; alpha < 256; ++alpha)
    {
        // Writes 4 bytes per pixel, RGBA, for row alpha.
        PngEncoder::readStraightRgbaRow (pixels, alpha, row.data());
        for (int level = 0; level <= alpha; ++level)
        {
            // For example, alpha 128 and level 64 give 64 * 255 / 128 = 127.5, which lround takes
            // to 128. Alpha 0 would divide by zero, so it yields 0.
            const auto straight = [alpha] (int premultiplied)
            { return alpha == 0 ? 0L : std::lround (premultiplied * 255.0 / alpha); };
            const auto* rgba = row.data() + level * 4;
            ASSERT_EQ (rgba[0], straight (level)) << "alpha " << alpha << ", level " << level;
            ASSERT_EQ (rgba[1], straight (level));
            ASSERT_EQ (rgba[2], straight (alpha - level));
            ASSERT_EQ (rgba[3], alpha);
        }
    }
}

TEST (PngEncoder, DecodesThroughJuceToThePixelsItWasGiven)
{
    const auto original = translucentGradient();
    // Passing {} uses the default Options.
    const auto png = PngEncoder::encode (original, {});
    const auto decoded = juce::ImageFileFormat::loadFrom (png.data(), png.size());
    ASSERT_EQ (decoded.getWidth(), original.getWidth());
    ASSERT_EQ (decoded.getHeight(), original.getHeight());

    const juce::Image::BitmapData before (original, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData after (decoded, juce::Image::BitmapData::readOnly);
    // Stored premultiplied values are compared, so the test also covers the decoder's
    // re-premultiplication; alpha has to match exactly.
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x)
        {
            const auto& a = storedPixel (before, x, y);
            const auto& b = storedPixel (after, x, y);
            // JUCE re-premultiplies by shifting rather than dividing: one level of slack.
            ASSERT_EQ (a.getAlpha(), b.getAlpha()) << x << ", " << y;
            ASSERT_NEAR (a.getRed(), b.getRed(), 1) << x << ", " << y;
            ASSERT_NEAR (a.getGreen(), b.getGreen(), 1) << x << ", " << y;
            ASSERT_NEAR (a.getBlue(), b.getBlue(), 1) << x << ", " << y;
        }
}

TEST (PngEncoder, AddsColourSpaceChunksOnlyWhenAsked)
{
    const auto image = translucentGradient();
    PngEncoder::Options withChunks;
    withChunks.withColourSpaceChunks = true;

    const auto typesOf = [] (const std::vector<uint8_t>& png)
    {
        std::vector<std::string> types;
        for (const auto& chunk : PngFile::read (png.data(), png.size()).chunks)
            types.push_back (chunk.type);
        return types;
    };

    // With the default Options only the three required chunks appear. When asked for, the
    // colour-space chunks sit between IHDR and IDAT in this order.
    EXPECT_EQ (typesOf (PngEncoder::encode (image, {})), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ (typesOf (PngEncoder::encode (image, withChunks)),
               (std::vector<std::string>{"IHDR", "sRGB", "gAMA", "pHYs", "IDAT", "IEND"}));
}

TEST (PngEncoder, SplitsImageDataIntoTheRequestedChunks)
{
    const auto image = translucentGradient();

    PngEncoder::Options counted;
    counted.idatChunkCount = 8;
    // Even shares: for example, 803 compressed bytes over 8 chunks would give three chunks of 101
    // and five of 100.
    const auto countedSizes = idatSizes (PngEncoder::encode (image, counted));
    ASSERT_EQ (countedSizes.size(), 8u);
    const auto [smallest, largest] = std::minmax_element (countedSizes.begin(), countedSizes.end());
    EXPECT_LE (*largest - *smallest, 1u) << "shares differ by at most a byte";

    PngEncoder::Options capped;
    // Fixed-size chunks with the remainder at the end: 803 bytes would give eight chunks of 100
    // and one of 3.
    capped.maxIdatBytes = 100;
    const auto cappedSizes = idatSizes (PngEncoder::encode (image, capped));
    // Fails unless the compressed data exceeds 100 bytes, since otherwise the cap would never be
    // exercised.
    ASSERT_GT (cappedSizes.size(), 1u);
    for (size_t i = 0; i + 1 < cappedSizes.size(); ++i)
        EXPECT_EQ (cappedSizes[i], 100u);
    EXPECT_LE (cappedSizes.back(), 100u);
    // There must be no empty trailing chunk, even when the size divides evenly.
    EXPECT_GT (cappedSizes.back(), 0u);
}
