/*
 * Builds a 650 × 300 component laid out like the plug-in's window. It has five rotary sliders with
 * captions and a reverb-type combo box, each bound to a parameter of the given state through
 * attachments. The background image is stretched underneath. The knobs share three looks by size
 * and colour, and the combo box gets a fourth made from an empty image. The destructor clears
 * every control's look before the members are torn down.
 */
#include "EditorPreview.h"

EditorPreview::EditorPreview (juce::AudioProcessorValueTreeState& parameterState, juce::Image backgroundImage,
                              juce::Image smallA, juce::Image smallB, juce::Image large)
    : parameters (parameterState)
    , background (std::move (backgroundImage))
    , lookA (std::move (smallA))
    , lookB (std::move (smallB))
    , lookLarge (std::move (large))
    , lookSelector (juce::Image())
{
    setSize (650, 300);

    // Small knobs are 90 px squares with captions 5 px below. The wet/dry knob is 120 px with a 10
    // px gap.
    addKnob (knobs[0], captions[0], "Pre-Delay (ms)", lookA, "preDelay", {17, 172, 90, 90}, 5);
    addKnob (knobs[1], captions[1], "Low-Cut (Hz)", lookA, "lowCut", {107, 172, 90, 90}, 5);
    addKnob (knobs[2], captions[2], "Tone (Hz)", lookB, "filterFreq", {448, 172, 90, 90}, 5);
    addKnob (knobs[3], captions[3], "Gain (dB)", lookB, "filterGain", {538, 172, 90, 90}, 5);
    addKnob (knobs[4], captions[4], "Wet/Dry Mix", lookLarge, "wetDry", {265, 82, 120, 120}, 10);

    addAndMakeVisible (reverbType);
    reverbType.setLookAndFeel (&lookSelector);
    // Item IDs start at 1 because a ComboBox keeps 0 for no selection.
    reverbType.addItemList (
        {"San Francisco", "Basilica", "Catedral", "Compania", "Guapulo", "Sagrario", "Santo Domingo"}, 1);
    reverbType.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xffd9d9d9));
    reverbType.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff4a5160));
    reverbType.setColour (juce::ComboBox::textColourId, juce::Colour (0xff5a8c9e));
    reverbType.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff5a8c9e));
    reverbType.setJustificationType (juce::Justification::centred);
    reverbType.setBounds (250, 235, 150, 25);

    addAndMakeVisible (reverbTypeCaption);
    reverbTypeCaption.setText ("Impulse Response", juce::dontSendNotification);
    reverbTypeCaption.setFont (juce::Font (juce::FontOptions (13.0f)));
    reverbTypeCaption.setColour (juce::Label::textColourId, juce::Colour (0xff7a7b80));
    reverbTypeCaption.setJustificationType (juce::Justification::centred);
    reverbTypeCaption.setBounds (250, 265, 150, 10);

    // The attachment is made after the items exist, so it can select the parameter's current
    // choice.
    reverbTypeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
        parameters, "reverbType", reverbType);
}

EditorPreview::~EditorPreview()
{
    // Each slider and the combo box drop their look pointers here, before any member is destroyed.
    for (auto& knob : knobs)
        knob.setLookAndFeel (nullptr);
    reverbType.setLookAndFeel (nullptr);
}

void EditorPreview::addKnob (juce::Slider& knob, juce::Label& caption, const juce::String& captionText,
                             PreviewKnobLook& look, const juce::String& parameterId,
                             juce::Rectangle<int> bounds, int captionGap)
{
    addAndMakeVisible (knob);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 80, 20);
    knob.setLookAndFeel (&look);
    knob.setBounds (bounds);
    // The attachment sets the slider's range and value from the parameter, so the text box shows
    // the real parameter text. The attachments are declared after the sliders, so they go first on
    // destruction.
    sliderAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        parameters, parameterId, knob));

    addAndMakeVisible (caption);
    caption.setText (captionText, juce::dontSendNotification);
    caption.setFont (juce::Font (juce::FontOptions (14.0f)));
    caption.setColour (juce::Label::textColourId, juce::Colour (0xff7a7b80));
    caption.setJustificationType (juce::Justification::centred);
    // The caption starts captionGap below the knob. For pre-delay that is y = 172 + 90 + 5 = 267,
    // 10 px high.
    caption.setBounds (bounds.getX(), bounds.getBottom() + captionGap, bounds.getWidth(), 10);
}

void EditorPreview::paint (juce::Graphics& g)
{
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // fillDestination stretches the image over the whole component, so a background rendered at
    // twice the window size is drawn at half scale.
    g.drawImage (background, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination);
}
