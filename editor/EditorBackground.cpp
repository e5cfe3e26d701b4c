#include "EditorBackground.h"

namespace EditorBackground
{
void paint (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<int> area)
{
    if (picture.isValid())
    {
        // The picture is stored at twice the window's size, so it is always scaled
        // down; the better filter keeps its edges from aliasing.
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (picture, area.toFloat(), juce::RectanglePlacement::fillDestination);
        return;
    }

    const auto bounds = area.toFloat();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1a1c23), bounds.getTopLeft(),
                                             juce::Colour (0xff141621), bounds.getBottomRight(), false));
    g.fillRect (area);
}
} // namespace EditorBackground
