#pragma once

#include <juce_graphics/juce_graphics.h>

/** The dark teal banner that hangs from the top edge and carries the plug-in's name. */
class TitleBanner
{
public:
    static inline const juce::Rectangle<float> area{183.0f, 0.0f, 280.0f, 67.0f};

    /** `g` is the device canvas; `scale` is device pixels per window pixel. */
    static void paint (juce::Graphics& g, float scale);
};
