#include "ComboBoxLookAndFeel.h"

namespace
{
// The page matches the selector's own background so the open menu reads as part of it.
const juce::Colour pageColour{0xffd9d9d9};
const juce::Colour highlightColour{0xffb4b4b4};
const juce::Colour itemTextColour{0xff7a7b80};
constexpr int separatorInset = 5;
constexpr int textInset = 10;
constexpr float fontHeight = 14.0f;
} // namespace

ComboBoxLookAndFeel::ComboBoxLookAndFeel() = default;
ComboBoxLookAndFeel::~ComboBoxLookAndFeel() = default;

void ComboBoxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    g.fillAll (pageColour);
}

// Ticks, sub-menu arrows, shortcuts and icons are left out on purpose: the list is a
// flat choice of seven names, and the selected one already shows in the closed box.
void ComboBoxLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                             bool isSeparator, bool, bool isHighlighted, bool, bool,
                                             const juce::String& text, const juce::String&,
                                             const juce::Drawable*, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        g.setColour (juce::Colours::grey);
        g.fillRect (area.reduced (separatorInset, 0).removeFromTop (1));
        return;
    }

    if (isHighlighted)
    {
        g.setColour (highlightColour);
        g.fillRect (area);
    }

    g.setFont (juce::Font (withDefaultMetrics (juce::FontOptions (fontHeight))));
    g.setColour (textColour != nullptr ? *textColour : itemTextColour);
    g.drawText (text, area.reduced (textInset, 0).toFloat(), juce::Justification::centredLeft, true);
}

juce::Font ComboBoxLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return juce::Font (withDefaultMetrics (juce::FontOptions (fontHeight)));
}
