#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws a rotary slider as one frame of a pre-rendered filmstrip: square frames as wide
// as the strip, stacked from the top, minimum first. The sweep lives in the artwork,
// so the slider's rotary angles play no part. The value box sits centred above the knob.
class FilmstripKnobLookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit FilmstripKnobLookAndFeel (juce::Image filmstrip);
    ~FilmstripKnobLookAndFeel() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider& slider) override;

    juce::Label* createSliderTextBox (juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider& slider) override;

private:
    juce::Image knobImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmstripKnobLookAndFeel)
};
