#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace EditorBackground
{
// Fills the area with the picture, scaled to cover it and centred, or with a dark
// diagonal gradient when the picture is missing.
void paint (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<int> area);
} // namespace EditorBackground
