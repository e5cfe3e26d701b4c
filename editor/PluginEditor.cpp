#include "PluginEditor.h"

#include <BinaryData.h>

#include "EditorBackground.h"
#include "ParameterIds.h"

namespace
{
const juce::Colour captionColour{0xff7a7b80};
constexpr int captionHeight = 10;
constexpr int smallKnobCaptionGap = 5;
constexpr int largeKnobCaptionGap = 10;

// Captions hang under their knob rather than inside it: the knob style fills the
// knob's bounds with the value box and the dial.
juce::Rectangle<int> captionUnder (const juce::Component& knob, int gap)
{
    return {knob.getX(), knob.getBottom() + gap, knob.getWidth(), captionHeight};
}
} // namespace

TessalumenAudioProcessorEditor::TessalumenAudioProcessorEditor (TessalumenAudioProcessor& processorToEdit)
    : AudioProcessorEditor (processorToEdit)
    , audioProcessor (processorToEdit)
{
    setSize (650, 300);

    backgroundImage =
        juce::ImageCache::getFromMemory (BinaryData::background_png, BinaryData::background_pngSize);

    setupSlider (preDelaySlider, preDelayLabel, "Pre-Delay (ms)");
    setupSlider (lowCutSlider, lowCutLabel, "Low-Cut (Hz)");
    setupSlider (filterFreqSlider, filterFreqLabel, "Tone (Hz)");
    setupSlider (filterGainSlider, filterGainLabel, "Gain (dB)");
    setupSlider (wetDrySlider, wetDryLabel, "Wet/Dry Mix");

    // The attachments bring the parameters' ranges, defaults and texts to the knobs.
    auto& parameters = audioProcessor.getParameterState();
    preDelayAttachment =
        std::make_unique<SliderAttachment> (parameters, ParameterIds::preDelay, preDelaySlider);
    lowCutAttachment = std::make_unique<SliderAttachment> (parameters, ParameterIds::lowCut, lowCutSlider);
    filterFreqAttachment =
        std::make_unique<SliderAttachment> (parameters, ParameterIds::filterFreq, filterFreqSlider);
    filterGainAttachment =
        std::make_unique<SliderAttachment> (parameters, ParameterIds::filterGain, filterGainSlider);
    wetDryAttachment = std::make_unique<SliderAttachment> (parameters, ParameterIds::wetDry, wetDrySlider);

    wetDrySlider.setLookAndFeel (&knobLookAndFeel);
    preDelaySlider.setLookAndFeel (&knobLookAndFeel2);
    lowCutSlider.setLookAndFeel (&knobLookAndFeel2);
    filterFreqSlider.setLookAndFeel (&knobLookAndFeel3);
    filterGainSlider.setLookAndFeel (&knobLookAndFeel3);

    addAndMakeVisible (reverbTypeBox);
    reverbTypeBox.setLookAndFeel (&comboBoxLookAndFeel);

    // Item IDs start at 1 because the combo box reserves 0 for "nothing selected";
    // item k stands for choice k - 1.
    const auto names = reverbTypeNames();
    for (int i = 0; i < names.size(); ++i)
        reverbTypeBox.addItem (names[i], i + 1);

    reverbTypeBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xffd9d9d9));
    reverbTypeBox.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff4a5160));
    reverbTypeBox.setColour (juce::ComboBox::textColourId, juce::Colour (0xff5a8c9e));
    reverbTypeBox.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff5a8c9e));
    reverbTypeBox.setJustificationType (juce::Justification::centred);

    addAndMakeVisible (impulseResponseLabel);
    impulseResponseLabel.setText ("Impulse Response", juce::dontSendNotification);
    impulseResponseLabel.setFont (juce::Font (juce::FontOptions (13.0f)));
    impulseResponseLabel.setColour (juce::Label::textColourId, captionColour);
    impulseResponseLabel.setJustificationType (juce::Justification::centred);
    impulseResponseLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);

    // Made after the items exist, so that its first update selects the current choice.
    reverbTypeAttachment =
        std::make_unique<ComboBoxAttachment> (parameters, ParameterIds::reverbType, reverbTypeBox);
}

// The styles are the last members and so the first to go: no control may still point
// at one when it is destroyed.
TessalumenAudioProcessorEditor::~TessalumenAudioProcessorEditor()
{
    wetDrySlider.setLookAndFeel (nullptr);
    preDelaySlider.setLookAndFeel (nullptr);
    lowCutSlider.setLookAndFeel (nullptr);
    filterFreqSlider.setLookAndFeel (nullptr);
    filterGainSlider.setLookAndFeel (nullptr);
    reverbTypeBox.setLookAndFeel (nullptr);
}

void TessalumenAudioProcessorEditor::paint (juce::Graphics& g)
{
    EditorBackground::paint (g, backgroundImage, getLocalBounds());
}

// Positions are absolute: the window never changes size, and the background picture
// has its panels exactly where the controls go.
void TessalumenAudioProcessorEditor::resized()
{
    reverbTypeBox.setBounds (250, 235, 150, 25);
    impulseResponseLabel.setBounds (250, 265, 150, captionHeight);

    wetDrySlider.setBounds (265, 82, 120, 120);
    wetDryLabel.setBounds (captionUnder (wetDrySlider, largeKnobCaptionGap));

    preDelaySlider.setBounds (17, 172, 90, 90);
    preDelayLabel.setBounds (captionUnder (preDelaySlider, smallKnobCaptionGap));

    lowCutSlider.setBounds (107, 172, 90, 90);
    lowCutLabel.setBounds (captionUnder (lowCutSlider, smallKnobCaptionGap));

    filterFreqSlider.setBounds (448, 172, 90, 90);
    filterFreqLabel.setBounds (captionUnder (filterFreqSlider, smallKnobCaptionGap));

    filterGainSlider.setBounds (538, 172, 90, 90);
    filterGainLabel.setBounds (captionUnder (filterGainSlider, smallKnobCaptionGap));
}

// The attachments carry every knob change to its parameter; nothing else in the
// window reacts to a knob.
void TessalumenAudioProcessorEditor::sliderValueChanged (juce::Slider*)
{
}

void TessalumenAudioProcessorEditor::setupSlider (juce::Slider& slider, juce::Label& label,
                                                  const juce::String& text)
{
    addAndMakeVisible (slider);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 80, 20);
    slider.addListener (this);

    addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::Font (juce::FontOptions (14.0f)));
    label.setColour (juce::Label::textColourId, captionColour);
    label.setJustificationType (juce::Justification::centred);
}
