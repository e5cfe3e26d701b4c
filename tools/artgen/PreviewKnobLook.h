#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws a rotary slider from a filmstrip the way the plug-in's knob styles do, so the
    previews show the artwork as the editor will: frame by ceiling of position, knob drawn
    in the square below a value box centred above it. */
class PreviewKnobLook : public juce::LookAndFeel_V4
{
public:
    explicit PreviewKnobLook (juce::Image filmstrip)
        : strip (std::move (filmstrip))
    {
    }

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float,
                           float, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider& slider) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;

private:
    juce::Image strip;
};
