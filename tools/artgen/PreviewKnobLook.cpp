/*
 * Sets up the preview sliders. getSliderLayout puts an 80 by 20 value box near the top and the
 * knob area below it. drawRotarySlider fills the largest centred square of that area with one
 * filmstrip frame. The text box and combo box get fixed 14-point fonts.
 */
#include "PreviewKnobLook.h"

#include <cmath>

void PreviewKnobLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                        float position, float, float, juce::Slider&)
{
    // Guards the division below: with no usable strip, nothing is drawn.
    if (!strip.isValid() || strip.getWidth() == 0)
        return;

    const int frames = strip.getHeight() / strip.getWidth();
    // Frames are square and stacked vertically. Example: 101 frames at position 0.5 show frame 50,
    // and any position above zero leaves frame 0.
    const int frame = (int) std::ceil ((float) (frames - 1) * position);
    const auto radius = (float) juce::jmin (width * 0.5, height * 0.5);
    const float centreX = (float) x + (float) width * 0.5f;
    const float centreY = (float) y + (float) height * 0.5f;
    const int side = (int) (radius + radius);

    g.drawImage (strip, (int) (centreX - radius), (int) (centreY - radius), side, side, 0,
                 frame * strip.getWidth(), strip.getWidth(), strip.getWidth());
}

juce::Label* PreviewKnobLook::createSliderTextBox (juce::Slider& slider)
{
    auto* label = LookAndFeel_V4::createSliderTextBox (slider);
    label->setColour (juce::Label::textColourId, juce::Colour (0xff7a7b80));
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label->setFont (juce::Font (juce::FontOptions (14.0f)));
    label->setJustificationType (juce::Justification::centred);
    return label;
}

juce::Slider::SliderLayout PreviewKnobLook::getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    layout.textBoxBounds = {slider.getWidth() / 2 - 40, 10, 80, 20};
    layout.sliderBounds = {0, 30, slider.getWidth(), juce::jmax (0, slider.getHeight() - 30)};
    return layout;
}

juce::Font PreviewKnobLook::getComboBoxFont (juce::ComboBox&)
{
    return juce::Font (juce::FontOptions (14.0f));
}
