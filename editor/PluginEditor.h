#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ComboBoxLookAndFeel.h"
#include "KnobLookAndFeel.h"
#include "KnobLookAndFeel2.h"
#include "KnobLookAndFeel3.h"
#include "PluginProcessor.h"

// The plug-in window: a fixed 650 x 300 picture with five filmstrip knobs and the
// reverb-type selector, each bound to one parameter. It holds no values of its own, so
// closing and reopening it loses nothing.
//
// Member order matters: the styles come last so that they are built before the
// constructor body assigns them and destroyed first, after the destructor has
// detached them from the controls.
class TessalumenAudioProcessorEditor : public juce::AudioProcessorEditor, public juce::Slider::Listener
{
public:
    explicit TessalumenAudioProcessorEditor (TessalumenAudioProcessor& processorToEdit);
    ~TessalumenAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void sliderValueChanged (juce::Slider* slider) override;

private:
    void setupSlider (juce::Slider& slider, juce::Label& label, const juce::String& text);

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    TessalumenAudioProcessor& audioProcessor;

    juce::ComboBox reverbTypeBox;

    juce::Slider preDelaySlider;
    juce::Slider lowCutSlider;
    juce::Slider filterFreqSlider;
    juce::Slider filterGainSlider;
    juce::Slider wetDrySlider;

    juce::Label preDelayLabel;
    juce::Label lowCutLabel;
    juce::Label filterFreqLabel;
    juce::Label filterGainLabel;
    juce::Label wetDryLabel;
    juce::Label impulseResponseLabel;

    std::unique_ptr<SliderAttachment> preDelayAttachment;
    std::unique_ptr<SliderAttachment> lowCutAttachment;
    std::unique_ptr<SliderAttachment> filterFreqAttachment;
    std::unique_ptr<SliderAttachment> filterGainAttachment;
    std::unique_ptr<SliderAttachment> wetDryAttachment;

    std::unique_ptr<ComboBoxAttachment> reverbTypeAttachment;

    juce::Image backgroundImage;

    KnobLookAndFeel knobLookAndFeel;
    KnobLookAndFeel2 knobLookAndFeel2;
    KnobLookAndFeel3 knobLookAndFeel3;
    ComboBoxLookAndFeel comboBoxLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessalumenAudioProcessorEditor)
};
