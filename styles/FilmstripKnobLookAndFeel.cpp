#include "FilmstripKnobLookAndFeel.h"

#include <cmath>

namespace
{
constexpr int valueBoxWidth = 80;
constexpr int valueBoxHeight = 20;
constexpr int valueBoxTop = 10;
constexpr int knobTop = 30;
} // namespace

FilmstripKnobLookAndFeel::FilmstripKnobLookAndFeel (juce::Image filmstrip)
    : knobImage (std::move (filmstrip))
{
}

FilmstripKnobLookAndFeel::~FilmstripKnobLookAndFeel() = default;

void FilmstripKnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                 float sliderPosProportional, float, float, juce::Slider&)
{
    const int frameSize = knobImage.getWidth();

    // A strip that failed to decode, or one shorter than a single frame, has nothing to show.
    if (frameSize <= 0 || knobImage.getHeight() < frameSize)
        return;

    const int frameCount = knobImage.getHeight() / frameSize;

    // Rounding up keeps frame 0 for the exact minimum only: the smallest move off the
    // minimum already shows the knob turned. The limit only matters for a position that
    // strays outside 0 to 1, which must still land on an end frame of this strip.
    const auto frameIndex =
        juce::jlimit (0, frameCount - 1, (int) std::ceil ((float) (frameCount - 1) * sliderPosProportional));

    const auto radius = (float) juce::jmin ((double) width * 0.5, (double) height * 0.5);
    const auto centreX = (float) x + (float) width * 0.5f;
    const auto centreY = (float) y + (float) height * 0.5f;
    const auto side = (int) (radius + radius);

    if (side <= 0)
        return;

    g.drawImage (knobImage, (int) (centreX - radius), (int) (centreY - radius), side, side, 0,
                 frameIndex * frameSize, frameSize, frameSize);
}

juce::Label* FilmstripKnobLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* label = juce::LookAndFeel_V4::createSliderTextBox (slider);
    label->setColour (juce::Label::textColourId, juce::Colour (0xff7a7b80));
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label->setFont (juce::Font (withDefaultMetrics (juce::FontOptions (14.0f))));
    label->setJustificationType (juce::Justification::centred);
    return label;
}

// The value box goes above the knob whatever text-box position the slider asks for:
// the artwork leaves no room beside or below the dial.
juce::Slider::SliderLayout FilmstripKnobLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    const int width = slider.getWidth();

    juce::Slider::SliderLayout layout;
    layout.sliderBounds = {0, knobTop, width, juce::jmax (0, slider.getHeight() - knobTop)};
    layout.textBoxBounds = {width / 2 - valueBoxWidth / 2, valueBoxTop, valueBoxWidth, valueBoxHeight};
    return layout;
}
