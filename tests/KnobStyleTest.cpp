/*
 * Checks three knob styles that draw a rotary slider by showing one square frame cut from a
 * vertical image strip, with the value box above the knob. Synthetic strips give each frame its
 * own strongly blue colour, so a single rendered pixel can be mapped back to the frame index that
 * was drawn. KnobUnderTest sets up a slider the way the cases need, and the pixel helpers find
 * where knob pixels landed. The tests cover frame choice, layout, value text style, independence
 * from rotary angles and enabled state, agreement between the styles, the embedded strips, and
 * strips too short to hold a frame.
 */
#include <gtest/gtest.h>

#include <BinaryData.h>

#include "KnobLookAndFeel.h"
#include "KnobLookAndFeel2.h"
#include "KnobLookAndFeel3.h"
#include "PixelProbe.h"

namespace
{
const juce::Colour paper{0xffffffff};
const juce::Colour valueTextColour{0xff7a7b80};
constexpr int framesInStrip = 100;

// Every frame of a synthetic strip has a colour of its own, strongly blue, so a rendered
// knob tells which frame was drawn and cannot be mistaken for grey text on white.
juce::Colour frameColour (int frame)
{
    // Red steps with the units digit and green with the tens, 23 per step, while blue stays at
    // 255. Frame 57 gives red 161, green 115 and blue 255. The largest red or green is 9 × 23 =
    // 207, so every frame keeps blue at least 48 above both.
    return juce::Colour ((juce::uint8) ((frame % 10) * 23), (juce::uint8) ((frame / 10) * 23),
                         (juce::uint8) 255);
}

juce::Image syntheticStrip (int frameSize, int frames, int extraRows = 0)
{
    // The final true clears the image to transparent, so any extraRows below the last whole frame
    // stay empty.
    juce::Image strip (juce::Image::ARGB, frameSize, frameSize * frames + extraRows, true);
    juce::Graphics g (strip);
    for (int k = 0; k < frames; ++k)
    {
        g.setColour (frameColour (k));
        g.fillRect (0, k * frameSize, frameSize, frameSize);
    }
    return strip;
}

juce::Image solidImage (int width, int height, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics (image).fillAll (colour);
    return image;
}

bool isKnobPixel (juce::Colour c)
{
    // The threshold of 40 sits below the 48 that every frame colour keeps. The value text
    // 0xff7a7b80 scores 128 − 123 = 5 and white scores 0, so neither counts as knob.
    return (int) c.getBlue() - juce::jmax ((int) c.getRed(), (int) c.getGreen()) > 40;
}

int frameShownBy (juce::Colour c)
{
    // This is a linear search over all 100 frame colours. It gives −1 when the pixel is near none
    // of them.
    for (int k = 0; k < framesInStrip; ++k)
        if (PixelProbe::near (c, frameColour (k)))
            return k;
    return -1;
}

// A rotary knob set up the way the editor sets up its knobs: dragged either way, with an
// editable value box asked for below the dial.
struct KnobUnderTest
{
    // The slider keeps a pointer to style, so style must outlive this object. The tests declare
    // the style first for that reason.
    KnobUnderTest (juce::LookAndFeel& style, int width, int height, double position)
    {
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        // The false makes the value box editable. The 80 × 20 size is what gives the value box
        // bounds expected in the layout test.
        slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 80, 20);
        slider.setRange (0.0, 1.0);
        slider.setValue (position, juce::dontSendNotification);
        slider.setLookAndFeel (&style);
        slider.setBounds (0, 0, width, height);
    }

    // Detaching here stops the slider from holding a pointer to a look-and-feel that is destroyed
    // just after it.
    ~KnobUnderTest() { slider.setLookAndFeel (nullptr); }

    juce::Image render() { return PixelProbe::render (slider, paper); }

    // This returns the first Label child, or nullptr if the style created no value box.
    juce::Label* valueBox()
    {
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;
        return nullptr;
    }

    juce::Slider slider;
};

juce::Rectangle<int> knobPixels (const juce::Image& image)
{
    return PixelProbe::boundsWhere (image, isKnobPixel);
}

juce::Rectangle<int> belowValueBox (const juce::Image& image)
{
    // The value box spans rows 10 to 30 in every layout these tests use, so trimming 30 rows
    // leaves only the knob area. That lets a comparison skip the value text.
    return image.getBounds().withTrimmedTop (30);
}
} // namespace

// The expected frame is ceil(position × (frames − 1)). With 100 frames, 0.0101 × 99 = 0.9999 gives
// frame 1 and 0.0102 × 99 = 1.0098 gives frame 2. With 10 frames, 0.5 × 9 = 4.5 gives frame 5.
TEST (KnobStyle, DrawsTheFrameThatTheCeilingOfThePositionPicks)
{
    struct Case
    {
        const char* name;
        int frames;
        int extraRows;
        double position;
        int expectedFrame;
    };
    // In the extra-rows case the strip is 1050 rows tall. It still counts as 10 frames, so 1.0
    // picks frame 9.
    const Case cases[] = {
        {"minimum", 100, 0, 0.0, 0},
        {"just off the minimum", 100, 0, 0.001, 1},
        {"just under one step", 100, 0, 0.0101, 1},
        {"just over one step", 100, 0, 0.0102, 2},
        {"middle rounds up", 100, 0, 0.5, 50},
        {"near the maximum", 100, 0, 0.99, 99},
        {"maximum", 100, 0, 1.0, 99},
        {"ten frames", 10, 0, 0.5, 5},
        {"rows past the last whole frame are ignored", 10, 50, 1.0, 9},
        {"a single frame", 1, 0, 1.0, 0},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KnobLookAndFeel2 style (syntheticStrip (100, c.frames, c.extraRows));
        KnobUnderTest knob (style, 90, 90, c.position);
        const auto image = knob.render();

        // A 90 × 90 slider leaves a 90 × 60 knob area below the 30 rows of the value box. The
        // square's side is min(90, 60) = 60, centred at x = (90 − 60) / 2 = 15, and (45, 60) is
        // its middle.
        const juce::Rectangle<int> square{15, 30, 60, 60};
        ASSERT_EQ (knobPixels (image), square);
        EXPECT_EQ (frameShownBy (image.getPixelAt (45, 60)), c.expectedFrame);

        // One frame and nothing of its neighbours: the whole square has its colour.
        const auto expected = frameColour (c.expectedFrame);
        // Counting pixels that are not near the expected colour proves the square is not blended
        // with a neighbouring frame.
        EXPECT_EQ (PixelProbe::countWhere (
                       image, [&] (juce::Colour p) { return ! PixelProbe::near (p, expected); }, square),
                   0);
    }
}

TEST (KnobStyle, PutsTheValueBoxAboveAndTheKnobCentredBelowIt)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> valueBox, knobArea, drawn;
    };
    // The value box is 80 wide and sits at x = (width − 80) / 2, which gives −15 for a width of
    // 50. The knob area starts at y 30 with height max(0, height − 30). The drawn square has side
    // min(width, area height) and is centred in the area. For 91 × 50 that is a side of 20 at x =
    // 71 / 2 = 35. For 60 × 200 it is y = 30 + 110 / 2 = 85.
    const Case cases[] = {
        {120, 120, {20, 10, 80, 20}, {0, 30, 120, 90}, {15, 30, 90, 90}},
        {90, 90, {5, 10, 80, 20}, {0, 30, 90, 60}, {15, 30, 60, 60}},
        {91, 50, {5, 10, 80, 20}, {0, 30, 91, 20}, {35, 30, 20, 20}},
        {50, 51, {-15, 10, 80, 20}, {0, 30, 50, 21}, {14, 30, 21, 21}},
        {60, 200, {-10, 10, 80, 20}, {0, 30, 60, 170}, {0, 85, 60, 60}},
        {90, 30, {5, 10, 80, 20}, {0, 30, 90, 0}, {}},
        {90, 12, {5, 10, 80, 20}, {0, 30, 90, 0}, {}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        KnobLookAndFeel style (syntheticStrip (100, framesInStrip));
        KnobUnderTest knob (style, c.width, c.height, 0.5);

        const auto layout = style.getSliderLayout (knob.slider);
        EXPECT_EQ (layout.sliderBounds, c.knobArea);
        EXPECT_EQ (layout.textBoxBounds, c.valueBox);
        ASSERT_NE (knob.valueBox(), nullptr);
        EXPECT_EQ (knob.valueBox()->getBounds(), c.valueBox);

        // When the knob area has zero height, nothing is drawn and the bounds are the empty
        // rectangle.
        EXPECT_EQ (knobPixels (knob.render()), c.drawn);
    }
}

TEST (KnobStyle, KeepsTheValueBoxAboveWhateverTextBoxPositionTheSliderAsks)
{
    // Style 3 must lay out the same value box and square whichever text box position the slider is
    // given.
    KnobLookAndFeel3 style (syntheticStrip (100, framesInStrip));
    for (auto position : {juce::Slider::TextBoxAbove, juce::Slider::TextBoxBelow, juce::Slider::TextBoxLeft,
                          juce::Slider::TextBoxRight})
    {
        SCOPED_TRACE (position);
        KnobUnderTest knob (style, 120, 120, 0.25);
        knob.slider.setTextBoxStyle (position, false, 80, 20);
        ASSERT_NE (knob.valueBox(), nullptr);
        EXPECT_EQ (knob.valueBox()->getBounds(), juce::Rectangle<int> (20, 10, 80, 20));
        EXPECT_EQ (knobPixels (knob.render()), juce::Rectangle<int> (15, 30, 90, 90));
    }
}

TEST (KnobStyle, WritesTheValueInGreyCentredInItsBox)
{
    KnobLookAndFeel2 style (syntheticStrip (100, framesInStrip));
    KnobUnderTest knob (style, 120, 120, 0.5);
    auto* box = knob.valueBox();
    ASSERT_NE (box, nullptr);

    EXPECT_EQ (box->findColour (juce::Label::textColourId), valueTextColour);
    EXPECT_EQ (box->findColour (juce::Label::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (box->findColour (juce::Label::outlineColourId), juce::Colours::transparentBlack);
    EXPECT_FLOAT_EQ (box->getFont().getHeight(), 14.0f);
    EXPECT_FALSE (box->getFont().isBold());
    EXPECT_FALSE (box->getFont().isItalic());
    EXPECT_EQ (box->getJustificationType(), juce::Justification (juce::Justification::centred));

    // Drawn: grey text on a see-through box, inside the box and centred in it.
    const auto image = knob.render();
    // Only the top 30 rows are searched, the band that holds the value box.
    const auto ink = PixelProbe::inkBounds (image, paper, {0, 0, 120, 30});
    ASSERT_FALSE (ink.isEmpty());
    EXPECT_TRUE (box->getBounds().contains (ink));
    EXPECT_NEAR (ink.getCentreX(), box->getBounds().getCentreX(), 2);
    EXPECT_NEAR (ink.getCentreY(), box->getBounds().getCentreY(), 3);
    // The strongest ink must be the value grey within a tolerance of 4, which rules out a darker
    // or tinted text colour.
    EXPECT_TRUE (PixelProbe::near (PixelProbe::strongestInk (image, paper, ink), valueTextColour, 4));
    // No bluish pixel may reach the value-box band, so the knob stays below row 30.
    EXPECT_EQ (PixelProbe::countWhere (image, isKnobPixel, {0, 0, 120, 30}), 0);
}

TEST (KnobStyle, IgnoresTheRotaryAnglesAndWhetherTheSliderIsEnabled)
{
    KnobLookAndFeel style (syntheticStrip (100, framesInStrip));

    for (double position : {0.0, 0.37, 1.0})
    {
        SCOPED_TRACE (position);
        KnobUnderTest reference (style, 120, 120, position);
        const auto expected = reference.render();

        struct Angles
        {
            float start, end;
        };
        const Angles anglesToTry[] = {
            {0.0f, juce::MathConstants<float>::twoPi},
            {0.1f, 0.2f},
            {juce::MathConstants<float>::pi, 2.5f * juce::MathConstants<float>::pi}};
        for (const auto& angles : anglesToTry)
        {
            KnobUnderTest knob (style, 120, 120, position);
            knob.slider.setRotaryParameters (angles.start, angles.end, false);
            // All three angle pairs must give a render identical to the default one.
            EXPECT_TRUE (PixelProbe::identical (knob.render(), expected));
        }

        // A disabled value box greys its text; the knob itself must look the same.
        KnobUnderTest disabled (style, 120, 120, position);
        disabled.slider.setEnabled (false);
        // The comparison covers only the knob area, because a disabled value box may draw its text
        // differently.
        EXPECT_TRUE (PixelProbe::identical (disabled.render(), expected, belowValueBox (expected)));
    }
}

TEST (KnobStyle, TheThreeStylesDrawAlikeFromTheSameStrip)
{
    // All three styles share this one strip, so any difference in the renders comes from the
    // styles themselves.
    const auto strip = syntheticStrip (100, framesInStrip);
    KnobLookAndFeel large (strip);
    KnobLookAndFeel2 smallA (strip);
    KnobLookAndFeel3 smallB (strip);

    for (double position : {0.0, 0.42, 1.0})
    {
        SCOPED_TRACE (position);
        KnobUnderTest a (large, 120, 120, position);
        KnobUnderTest b (smallA, 120, 120, position);
        KnobUnderTest c (smallB, 120, 120, position);
        const auto expected = a.render();
        EXPECT_TRUE (PixelProbe::identical (b.render(), expected));
        EXPECT_TRUE (PixelProbe::identical (c.render(), expected));
    }
}

TEST (KnobStyle, EachStyleDrawsItsOwnEmbeddedStrip)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<juce::LookAndFeel>()> makeDefault;
        std::function<std::unique_ptr<juce::LookAndFeel> (juce::Image)> makeWithStrip;
        const char* data;
        int size;
    };
    const Case cases[] = {
        {"KnobLookAndFeel", [] { return std::make_unique<KnobLookAndFeel>(); },
         [] (juce::Image s) { return std::make_unique<KnobLookAndFeel> (s); }, BinaryData::knobLarge_png,
         BinaryData::knobLarge_pngSize},
        {"KnobLookAndFeel2", [] { return std::make_unique<KnobLookAndFeel2>(); },
         [] (juce::Image s) { return std::make_unique<KnobLookAndFeel2> (s); }, BinaryData::knobSmallA_png,
         BinaryData::knobSmallA_pngSize},
        {"KnobLookAndFeel3", [] { return std::make_unique<KnobLookAndFeel3>(); },
         [] (juce::Image s) { return std::make_unique<KnobLookAndFeel3> (s); }, BinaryData::knobSmallB_png,
         BinaryData::knobSmallB_pngSize},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The same embedded PNG is decoded here and passed in explicitly. This shows that each
        // default constructor uses its own matching strip.
        const auto strip = juce::ImageFileFormat::loadFrom (c.data, (size_t) c.size);
        // An ASSERT failure ends the whole test, not just this case.
        ASSERT_TRUE (strip.isValid());

        auto embedded = c.makeDefault();
        auto given = c.makeWithStrip (strip);
        for (double position : {0.0, 0.5, 1.0})
        {
            KnobUnderTest a (*embedded, 120, 120, position);
            KnobUnderTest b (*given, 120, 120, position);
            EXPECT_TRUE (PixelProbe::identical (a.render(), b.render()));
        }
    }
}

TEST (KnobStyle, DrawsNothingFromAStripWithoutAWholeFrame)
{
    struct Case
    {
        const char* name;
        juce::Image strip;
    };
    // With square frames as wide as the strip, a 100 × 50 image or a single row holds no whole
    // frame. The null image holds none at all.
    const Case cases[] = {
        {"no image", juce::Image()},
        {"shorter than it is wide", solidImage (100, 50, frameColour (7))},
        {"one row", solidImage (100, 1, frameColour (7))},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KnobLookAndFeel2 style (c.strip);
        for (double position : {0.0, 0.5, 1.0})
        {
            KnobUnderTest knob (style, 120, 120, position);
            const auto image = knob.render();
            // Text above the knob area may still appear, so only the rows below it must stay
            // white.
            const auto knobArea = belowValueBox (image);
            EXPECT_EQ (PixelProbe::countWhere (
                           image, [] (juce::Colour p) { return p != paper; }, knobArea),
                       0);
        }
    }
}
