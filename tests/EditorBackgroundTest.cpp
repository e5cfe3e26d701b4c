/*
 * Tests EditorBackground::paint by painting synthetic pictures made of coloured blocks into a 650
 * by 300 window image and probing the pixels. A picture twice the window's size must map corner to
 * corner. A picture of another shape must cover the window, centred, with its overflow cut off
 * evenly. Without a picture the window must get an opaque dark diagonal gradient.
 */
#include <gtest/gtest.h>

#include "EditorBackground.h"
#include "PixelProbe.h"

namespace
{
const juce::Rectangle<int> window{0, 0, 650, 300};

// Starts from a cleared, transparent image, so any pixel the paint misses stays transparent.
juce::Image paintedWindow (const juce::Image& picture)
{
    juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    juce::Graphics g (image);
    EditorBackground::paint (g, picture, window);
    return image;
}

juce::Image pictureOfBlocks (int width, int height,
                             const std::vector<std::pair<juce::Rectangle<int>, juce::Colour>>& blocks)
{
    juce::Image picture (juce::Image::ARGB, width, height, true);
    juce::Graphics g (picture);
    for (const auto& [area, colour] : blocks)
    {
        g.setColour (colour);
        g.fillRect (area);
    }
    return picture;
}

// Every pixel of the region, apart from a band of one pixel around its edge where the
// resampling filter may blend neighbours, has the colour.
int pixelsOffColour (const juce::Image& image, juce::Rectangle<int> region, juce::Colour colour)
{
    // The region is clipped to the image first and then shrunk by one pixel on every side; {0, 0,
    // 325, 150}, for example, is checked as {1, 1, 323, 148}.
    const auto inner = region.getIntersection (image.getBounds()).reduced (1);
    return PixelProbe::countWhere (
        image, [&] (juce::Colour c) { return ! PixelProbe::near (c, colour, 2); }, inner);
}

const juce::Colour red{0xffc02020}, green{0xff20c020}, blue{0xff2020c0}, yellow{0xffc0c020};
} // namespace

TEST (EditorBackground, ScalesAPictureOfTwiceTheWindowsSizeByOneHalfWithNoOffset)
{
    // Each quadrant of the picture is one colour, so after halving, each colour should fill one
    // 325 by 150 quadrant of the window.
    const auto picture = pictureOfBlocks (1300, 600,
                                          {{{0, 0, 650, 300}, red},
                                           {{650, 0, 650, 300}, green},
                                           {{0, 300, 650, 300}, blue},
                                           {{650, 300, 650, 300}, yellow}});
    const auto image = paintedWindow (picture);

    EXPECT_EQ (pixelsOffColour (image, {0, 0, 325, 150}, red), 0);
    EXPECT_EQ (pixelsOffColour (image, {325, 0, 325, 150}, green), 0);
    EXPECT_EQ (pixelsOffColour (image, {0, 150, 325, 150}, blue), 0);
    EXPECT_EQ (pixelsOffColour (image, {325, 150, 325, 150}, yellow), 0);

    // Nothing cut off and no margin: the picture's corners are the window's corners.
    EXPECT_TRUE (PixelProbe::near (image.getPixelAt (0, 0), red));
    EXPECT_TRUE (PixelProbe::near (image.getPixelAt (649, 0), green));
    EXPECT_TRUE (PixelProbe::near (image.getPixelAt (0, 299), blue));
    EXPECT_TRUE (PixelProbe::near (image.getPixelAt (649, 299), yellow));
}

TEST (EditorBackground, CoversTheWindowAndCentresAPictureOfAnotherShape)
{
    // A square picture is scaled to the window's width and its top and bottom cut off
    // evenly; a wide one is scaled to the height and its sides cut off evenly.
    struct Case
    {
        const char* name;
        juce::Image picture;
        juce::Rectangle<int> firstVisible, secondVisible;
    };
    // Square case: scaled by 650/1300 = 0.5 to 650 by 650, which cuts 175 rows from top and
    // bottom, exactly the halved 350-row yellow bands, leaving red in rows 0 to 149 and green in
    // rows 150 to 299. Wide case: scaled by 300/600 = 0.5 to 1300 by 300, which cuts 325 columns
    // from each side, exactly the halved yellow bands.
    const Case cases[] = {
        {"square",
         pictureOfBlocks (1300, 1300,
                          {{{0, 0, 1300, 350}, yellow},
                           {{0, 350, 1300, 300}, red},
                           {{0, 650, 1300, 300}, green},
                           {{0, 950, 1300, 350}, yellow}}),
         {0, 0, 650, 150},
         {0, 150, 650, 150}},
        {"wide",
         pictureOfBlocks (2600, 600,
                          {{{0, 0, 650, 600}, yellow},
                           {{650, 0, 650, 600}, red},
                           {{1300, 0, 650, 600}, green},
                           {{1950, 0, 650, 600}, yellow}}),
         {0, 0, 325, 300},
         {325, 0, 325, 300}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = paintedWindow (c.picture);
        EXPECT_EQ (pixelsOffColour (image, c.firstVisible, red), 0);
        EXPECT_EQ (pixelsOffColour (image, c.secondVisible, green), 0);
        EXPECT_TRUE (PixelProbe::near (image.getPixelAt (c.firstVisible.getX(), c.firstVisible.getY()), red));
        EXPECT_TRUE (PixelProbe::near (image.getPixelAt (649, 299), green));
        // No pixel anywhere may be near yellow, even with a loose tolerance of 40, which shows the
        // cut parts lie wholly outside the window.
        EXPECT_EQ (
            PixelProbe::countWhere (image, [] (juce::Colour p) { return PixelProbe::near (p, yellow, 40); }),
            0);
    }
}

TEST (EditorBackground, FallsBackToADarkDiagonalGradientWithoutAPicture)
{
    // A null image selects the fallback.
    const auto image = paintedWindow (juce::Image());
    const juce::Colour topLeft{0xff1a1c23}, bottomRight{0xff141621};

    // Every pixel must be fully opaque.
    EXPECT_EQ (PixelProbe::countWhere (image, [] (juce::Colour c) { return c.getAlpha() != 255; }), 0);
    EXPECT_TRUE (PixelProbe::near (image.getPixelAt (0, 0), topLeft, 1));
    EXPECT_TRUE (PixelProbe::near (image.getPixelAt (649, 299), bottomRight, 1));
    EXPECT_TRUE (
        PixelProbe::near (image.getPixelAt (325, 150), topLeft.interpolatedWith (bottomRight, 0.5f), 1));

    // Along the diagonal the colour only ever moves from the first towards the second.
    int lastRed = 255;
    // Samples 101 points from (0, 0) to (649, 299); the integer division puts the last one exactly
    // on the corner. The red channel must never rise and never drop below the red of the end
    // colour.
    for (int i = 0; i <= 100; ++i)
    {
        const auto c = image.getPixelAt (i * 649 / 100, i * 299 / 100);
        EXPECT_LE ((int) c.getRed(), lastRed);
        EXPECT_GE ((int) c.getRed(), (int) bottomRight.getRed());
        lastRed = c.getRed();
    }
}
