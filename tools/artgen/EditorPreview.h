#pragma once

#include "PreviewKnobLook.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** A stand-in for the plug-in window, laid out as the editor lays itself out, that shows
    the artwork with the real parameters' texts on top. Used only to render previews. */
class EditorPreview : public juce::Component
{
public:
    EditorPreview (juce::AudioProcessorValueTreeState& parameters, juce::Image background, juce::Image smallA,
                   juce::Image smallB, juce::Image large);
    ~EditorPreview() override;

    void paint (juce::Graphics& g) override;

private:
    void addKnob (juce::Slider& knob, juce::Label& caption, const juce::String& captionText,
                  PreviewKnobLook& look, const juce::String& parameterId, juce::Rectangle<int> bounds,
                  int captionGap);

    juce::AudioProcessorValueTreeState& parameters;
    juce::Image background;
    PreviewKnobLook lookA, lookB, lookLarge, lookSelector;

    juce::Slider knobs[5];
    juce::Label captions[5];
    juce::ComboBox reverbType;
    juce::Label reverbTypeCaption;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> sliderAttachments;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> reverbTypeAttachment;
};
