/*
 * Tests the editor's fixed layout: the window size and number of controls, each knob's bounds,
 * style and caption, the selector's position, items and colours, and a full paint of the window.
 * Knobs are found through EditorHarness::knobFor by the parameter they move and captions by their
 * text, so the checks do not depend on the editor's member names. Styles are checked by comparing
 * the dynamic type of each component's look-and-feel with the expected class.
 */
#include <gtest/gtest.h>

#include "ComboBoxLookAndFeel.h"
#include "EditorHarness.h"
#include "KnobLookAndFeel.h"
#include "KnobLookAndFeel2.h"
#include "KnobLookAndFeel3.h"
#include "PixelProbe.h"

namespace
{
// The grey shared by every caption.
const juce::Colour captionColour{0xff7a7b80};

class EditorLayout : public ::testing::Test
{
protected:
    TessalumenAudioProcessor processor;
    EditorHarness harness{processor};
};

bool usesStyle (juce::Component& c, const std::type_info& styleType)
{
    // typeid of a polymorphic reference gives the most derived type, so a subclass of the expected
    // style does not match.
    return typeid (c.getLookAndFeel()) == styleType;
}
} // namespace

TEST_F (EditorLayout, IsAFixed650By300WindowWithTwelveControls)
{
    auto& window = harness.window();
    EXPECT_EQ (window.getWidth(), 650);
    EXPECT_EQ (window.getHeight(), 300);
    EXPECT_FALSE (window.isResizable());

    // Five knobs, six captions, one selector and nothing else: no resize corner either.
    EXPECT_EQ (harness.children<juce::Slider>().size(), 5u);
    EXPECT_EQ (harness.children<juce::Label>().size(), 6u);
    EXPECT_EQ (harness.children<juce::ComboBox>().size(), 1u);
    // Twelve is 5 + 6 + 1, so any extra child, such as a resizer, fails the check.
    EXPECT_EQ (window.getNumChildComponents(), 12);
    for (auto* child : window.getChildren())
        EXPECT_TRUE (child->isVisible());
}

TEST_F (EditorLayout, PlacesEachKnobAndItsCaptionAsTheTableSays)
{
    struct Row
    {
        const char* parameterId;
        juce::Rectangle<int> knob;
        const char* caption;
        juce::Rectangle<int> captionBounds;
        const std::type_info& style;
    };
    // Each caption shares its knob's x and width and lies just below it: 5 pixels under the small
    // knobs (172 + 90 = 262, caption at 267) and 10 under the mix knob (82 + 120 = 202, caption at
    // 212).
    const Row table[] = {
        {"preDelay", {17, 172, 90, 90}, "Pre-Delay (ms)", {17, 267, 90, 10}, typeid (KnobLookAndFeel2)},
        {"lowCut", {107, 172, 90, 90}, "Low-Cut (Hz)", {107, 267, 90, 10}, typeid (KnobLookAndFeel2)},
        {"filterFreq", {448, 172, 90, 90}, "Tone (Hz)", {448, 267, 90, 10}, typeid (KnobLookAndFeel3)},
        {"filterGain", {538, 172, 90, 90}, "Gain (dB)", {538, 267, 90, 10}, typeid (KnobLookAndFeel3)},
        {"wetDry", {265, 82, 120, 120}, "Wet/Dry Mix", {265, 212, 120, 10}, typeid (KnobLookAndFeel)},
    };

    for (const auto& row : table)
    {
        SCOPED_TRACE (row.parameterId);
        auto* knob = harness.knobFor (row.parameterId);
        ASSERT_NE (knob, nullptr);
        EXPECT_EQ (knob->getBounds(), row.knob);
        EXPECT_TRUE (usesStyle (*knob, row.style));

        EXPECT_EQ (knob->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knob->getTextBoxPosition(), juce::Slider::TextBoxBelow);
        EXPECT_TRUE (knob->isTextBoxEditable());
        EXPECT_EQ (knob->getTextBoxWidth(), 80);
        EXPECT_EQ (knob->getTextBoxHeight(), 20);

        // The style puts the value box above the dial, inside the knob's own bounds.
        auto* valueBox = EditorHarness::valueBoxOf (*knob);
        ASSERT_NE (valueBox, nullptr);
        // Relative to the knob: an 80-pixel box, centred horizontally, 10 pixels from the top. A
        // 90-wide knob gives x = 45 - 40 = 5, and the 120-wide one x = 20.
        EXPECT_EQ (valueBox->getBounds(), juce::Rectangle<int> (row.knob.getWidth() / 2 - 40, 10, 80, 20));

        auto* caption = harness.caption (row.caption);
        ASSERT_NE (caption, nullptr);
        EXPECT_EQ (caption->getBounds(), row.captionBounds);
        EXPECT_FALSE (caption->getBounds().intersects (knob->getBounds()));
        EXPECT_EQ (caption->findColour (juce::Label::textColourId), captionColour);
        EXPECT_FLOAT_EQ (caption->getFont().getHeight(), 14.0f);
        EXPECT_FALSE (caption->getFont().isBold() || caption->getFont().isItalic());
        EXPECT_EQ (caption->getJustificationType(), juce::Justification (juce::Justification::centred));
        EXPECT_FALSE (caption->isEditable());
    }
}

TEST_F (EditorLayout, PlacesTheSelectorWithItsCaptionDirectlyBelow)
{
    auto* box = harness.selector();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getBounds(), juce::Rectangle<int> (250, 235, 150, 25));
    EXPECT_TRUE (usesStyle (*box, typeid (ComboBoxLookAndFeel)));

    auto* caption = harness.caption ("Impulse Response");
    ASSERT_NE (caption, nullptr);
    EXPECT_EQ (caption->getBounds(), juce::Rectangle<int> (250, 265, 150, 10));
    // 235 + 25 + 5 = 265.
    EXPECT_EQ (caption->getY(), box->getBottom() + 5);
    EXPECT_EQ (caption->findColour (juce::Label::textColourId), captionColour);
    EXPECT_EQ (caption->findColour (juce::Label::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_FLOAT_EQ (caption->getFont().getHeight(), 13.0f);
    EXPECT_FALSE (caption->getFont().isBold() || caption->getFont().isItalic());
    EXPECT_EQ (caption->getJustificationType(), juce::Justification (juce::Justification::centred));
}

TEST_F (EditorLayout, ListsTheSevenReverbTypesInTheSelectorsColours)
{
    auto* box = harness.selector();
    ASSERT_NE (box, nullptr);

    const char* names[] = {"San Francisco", "Basilica", "Catedral",     "Compania",
                           "Guapulo",       "Sagrario", "Santo Domingo"};
    ASSERT_EQ (box->getNumItems(), 7);
    for (int i = 0; i < 7; ++i)
    {
        // Item ids start at 1, since a JUCE ComboBox reserves 0 for no selection.
        EXPECT_EQ (box->getItemId (i), i + 1);
        EXPECT_EQ (box->getItemText (i), names[i]);
    }

    EXPECT_EQ (box->findColour (juce::ComboBox::backgroundColourId), juce::Colour (0xffd9d9d9));
    EXPECT_EQ (box->findColour (juce::ComboBox::outlineColourId), juce::Colour (0xff4a5160));
    EXPECT_EQ (box->findColour (juce::ComboBox::textColourId), juce::Colour (0xff5a8c9e));
    EXPECT_EQ (box->findColour (juce::ComboBox::arrowColourId), juce::Colour (0xff5a8c9e));
    EXPECT_EQ (box->getJustificationType(), juce::Justification (juce::Justification::centred));
}

// Seen the way a host window shows it: a picture covering the window with the selector's text in its
// teal, centred in the box.
TEST_F (EditorLayout, CoversTheWindowAndCentresTheSelectorText)
{
    auto& window = harness.window();
    // A cleared image, so any pixel left uncovered stays transparent.
    juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    {
        juce::Graphics g (image);
        // Paints the window together with all its children.
        window.paintEntireComponent (g, false);
    }
    // JUCE's resampling filter lets the last column blend a little with what lies past the
    // picture's edge; a gap in the cover would show as far more transparent than that.
    EXPECT_EQ (PixelProbe::countWhere (image, [] (juce::Colour c) { return c.getAlpha() < 0xf0; }), 0);

    auto* box = harness.selector();
    ASSERT_NE (box, nullptr);
    const juce::Colour boxColour{0xffd9d9d9};
    const juce::Colour textColour{0xff5a8c9e};
    const auto isText = [&] (juce::Colour c)
    { return (int) c.getBlue() - (int) c.getRed() > 30 && PixelProbe::difference (c, boxColour) > 24; };

    // The arrow shares the text's colour, so look left of it only.
    const auto textArea = box->getBounds().withTrimmedRight (30).reduced (2);
    // The smallest rectangle that holds every text-like pixel in that area.
    const auto ink = PixelProbe::boundsWhere (image, isText, textArea);
    ASSERT_FALSE (ink.isEmpty());
    // The ink must reach the teal itself within 6, not just a blend towards the grey.
    EXPECT_TRUE (PixelProbe::near (PixelProbe::strongestInk (image, boxColour, ink), textColour, 6));
    EXPECT_NEAR (ink.getCentreY(), box->getBounds().getCentreY(), 2);
    // Centred in the box without its 30-pixel arrow area, shifted by one pixel; for the 150-wide
    // box at x 250 that is 250 + 1 + 60 = 311.
    EXPECT_NEAR (ink.getCentreX(), box->getX() + 1 + (box->getWidth() - 30) / 2, 2);
}
