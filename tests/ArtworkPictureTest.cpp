/*
 * Decodes the embedded pictures through the image cache and checks them pixel by pixel. The
 * background must be 1300 by 600, fully opaque, and exactly 0xffd9d9d9 inside each control panel.
 * Each of the three filmstrips must hold 100 square frames with fully transparent edges. Its
 * pointer must sweep evenly clockwise from -135 to 135 degrees, and its body must be brighter
 * toward the upper left than the lower right. The parameterised fixture decodes one strip per test
 * and measures the pointer through pointerAngle, whose colour test depends on whether that strip's
 * pointer is light or dark.
 */
#include <gtest/gtest.h>

#include <BinaryData.h>
#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace
{
float luminance (juce::Colour c)
{
    // The weights sum to 1, so pure white gives 255 and pure black 0, on the 0 to 255 scale the
    // thresholds below use.
    return 0.2126f * c.getRed() + 0.7152f * c.getGreen() + 0.0722f * c.getBlue();
}

juce::Image decode (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

TEST (BackgroundPicture, IsTwiceTheWindowAndFullyOpaque)
{
    const auto image = decode (BinaryData::background_png, BinaryData::background_pngSize);
    // ASSERT rather than EXPECT, so the pixel loop never runs over a picture of the wrong size.
    ASSERT_EQ (image.getWidth(), 1300);
    ASSERT_EQ (image.getHeight(), 600);

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    int transparent = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            transparent += pixels.getPixelColour (x, y).getAlpha() != 255 ? 1 : 0;
    EXPECT_EQ (transparent, 0);
}

TEST (BackgroundPicture, PanelsAreFlatSelectorGreyWhereTheControlsSit)
{
    const auto image = decode (BinaryData::background_png, BinaryData::background_pngSize);
    ASSERT_EQ (image.getWidth(), 1300);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    // Window coordinates of the three panels; the picture is drawn at twice that size.
    const juce::Rectangle<int> panels[] = {{15, 177, 190, 110}, {225, 85, 200, 200}, {445, 177, 190, 110}};

    for (const auto& panel : panels)
    {
        // Panel {15, 177, 190, 110} doubles to {30, 354, 380, 220}, and the 8-pixel inset gives
        // {38, 362, 364, 204}, keeping the check off the panel's edge pixels.
        const auto inside = (panel * 2).reduced (8);
        int offGrey = 0;
        for (int y = inside.getY(); y < inside.getBottom(); ++y)
            for (int x = inside.getX(); x < inside.getRight(); ++x)
                offGrey += pixels.getPixelColour (x, y).getARGB() != 0xffd9d9d9 ? 1 : 0;
        EXPECT_EQ (offGrey, 0) << "panel at " << panel.toString();
    }
}

namespace
{
struct Filmstrip
{
    const char* name;
    const char* data;
    int size;
    int frameSize;
    // Chooses which luminance threshold isPointerColour applies.
    bool pointerIsLight; // else a dark pointer on a light knob
};

const Filmstrip filmstrips[] = {
    {"knobSmallA", BinaryData::knobSmallA_png, BinaryData::knobSmallA_pngSize, 100, false},
    {"knobSmallB", BinaryData::knobSmallB_png, BinaryData::knobSmallB_pngSize, 100, true},
    {"knobLarge", BinaryData::knobLarge_png, BinaryData::knobLarge_pngSize, 200, true},
};

constexpr int frameCount = 100;

// Lets the test framework print a failing parameter by its name.
void PrintTo (const Filmstrip& filmstrip, std::ostream* out)
{
    *out << filmstrip.name;
}

class FilmstripPicture : public ::testing::TestWithParam<Filmstrip>
{
protected:
    juce::Image strip = decode (GetParam().data, GetParam().size);
    int side = GetParam().frameSize;

    juce::Colour pixelOf (const juce::Image::BitmapData& pixels, int frame, float x, float y) const
    {
        // A frame's top row is frame * side in the strip; fractional coordinates are truncated to
        // the pixel they fall in.
        return pixels.getPixelColour ((int) x, frame * side + (int) y);
    }

    bool isPointerColour (juce::Colour c) const
    {
        if (c.getAlpha() != 255)
            return false;
        // Partly transparent pixels never count, so only solid pointer pixels above 215 (light) or
        // below 80 (dark) enter the centroid.
        return GetParam().pointerIsLight ? luminance (c) > 215.0f : luminance (c) < 80.0f;
    }

    // Angle of the centroid of pointer-coloured pixels, in degrees clockwise from twelve o'clock.
    double pointerAngle (const juce::Image::BitmapData& pixels, int frame) const
    {
        double sumX = 0, sumY = 0;
        int count = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (isPointerColour (pixels.getPixelColour (x, frame * side + y)))
                {
                    // Coordinates are taken from the frame's centre, at pixel centres: with side
                    // 100, column 0 gives -49.5.
                    sumX += x + 0.5 - side * 0.5;
                    sumY += y + 0.5 - side * 0.5;
                    ++count;
                }

        // Requires more than side / 4 matching pixels (25 for a 100-pixel frame) before the
        // average is trusted.
        EXPECT_GT (count, side / 4) << "frame " << frame << " shows no pointer";
        // Image y grows downward, so atan2 (x, -y) puts straight up at 0, right at 90 and lower
        // left at -135.
        return juce::radiansToDegrees (std::atan2 (sumX / count, -sumY / count));
    }
};
} // namespace

TEST_P (FilmstripPicture, HoldsOneHundredSquareFrames)
{
    ASSERT_TRUE (strip.isValid());
    EXPECT_EQ (strip.getWidth(), side);
    EXPECT_EQ (strip.getHeight(), frameCount * strip.getWidth());
}

TEST_P (FilmstripPicture, EveryFrameHasATransparentBorder)
{
    // Guards every later row index (frame * side + y) against a strip of the wrong height.
    ASSERT_EQ (strip.getHeight(), frameCount * side);
    const juce::Image::BitmapData pixels (strip, juce::Image::BitmapData::readOnly);

    for (int frame = 0; frame < frameCount; ++frame)
    {
        int visible = 0;
        for (int i = 0; i < side; ++i)
            for (const auto& [x, y] : {std::pair{i, 0}, {i, side - 1}, {0, i}, {side - 1, i}})
                visible += pixelOf (pixels, frame, (float) x, (float) y).getAlpha() != 0 ? 1 : 0;
        EXPECT_EQ (visible, 0) << "frame " << frame;
    }
}

TEST_P (FilmstripPicture, PointerSweepsClockwiseFromLowerLeftOverTheTopToLowerRight)
{
    ASSERT_EQ (strip.getHeight(), frameCount * side);
    const juce::Image::BitmapData pixels (strip, juce::Image::BitmapData::readOnly);

    std::vector<double> angles;
    for (int frame = 0; frame < frameCount; ++frame)
        angles.push_back (pointerAngle (pixels, frame));

    EXPECT_NEAR (angles.front(), -135.0, 3.0) << "minimum at the lower left";
    // Frames are spaced 270 / 99 degrees apart, so frame 49 sits near -1.36 and frame 50 near
    // +1.36, straddling the top.
    EXPECT_LT (angles[49], 0.0) << "just before the top";
    EXPECT_GT (angles[50], 0.0) << "just past the top";
    EXPECT_NEAR (angles.back(), 135.0, 3.0) << "maximum at the lower right";

    for (int frame = 1; frame < frameCount; ++frame)
    {
        EXPECT_GT (angles[(size_t) frame], angles[(size_t) frame - 1]) << "frame " << frame;
        EXPECT_NEAR (angles[(size_t) frame], -135.0 + 270.0 * frame / (frameCount - 1), 3.0)
            << "frame " << frame;
    }
}

TEST_P (FilmstripPicture, LightFallsFromTheUpperLeftInEveryFrame)
{
    ASSERT_EQ (strip.getHeight(), frameCount * side);
    const juce::Image::BitmapData pixels (strip, juce::Image::BitmapData::readOnly);

    // Average brightness along an arc of the knob's outer body, centred on a direction.
    const auto arcBrightness = [&] (int frame, double centreDegrees)
    {
        double sum = 0;
        int count = 0;
        // Fifty-one angles at three radii give 153 samples per arc.
        for (double degrees = centreDegrees - 25; degrees <= centreDegrees + 25; degrees += 1)
            for (const double radius : {0.34, 0.36, 0.38})
            {
                const auto angle = juce::degreesToRadians (degrees);
                const auto c = pixelOf (pixels, frame, (float) (side * (0.5 + radius * std::sin (angle))),
                                        (float) (side * (0.5 - radius * std::cos (angle))));
                sum += luminance (c);
                ++count;
            }
        return sum / count;
    };

    for (int frame = 0; frame < frameCount; ++frame)
        EXPECT_GT (arcBrightness (frame, -45.0), arcBrightness (frame, 135.0) + 20.0) << "frame " << frame;
}

// Names each case after its strip, e.g.
// Artwork/FilmstripPicture.HoldsOneHundredSquareFrames/knobLarge.
INSTANTIATE_TEST_SUITE_P (Artwork, FilmstripPicture, ::testing::ValuesIn (filmstrips),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });
