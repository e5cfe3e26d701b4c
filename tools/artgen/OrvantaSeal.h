#pragma once

#include <juce_graphics/juce_graphics.h>

/** The round seal at the upper right: the company and the product's kind set around a ring,
    and a two-light Gothic window in the middle. */
class OrvantaSeal
{
public:
    static constexpr juce::Point<float> centre{558.0f, 80.0f};
    static constexpr float radius = 58.0f;

    /** `g` is the device canvas; `scale` is device pixels per window pixel. */
    static void paint (juce::Graphics& g, float scale);

private:
    static void paintRingText (juce::Graphics& g, const juce::String& text, float baselineRadius);
    static void paintChurchWindow (juce::Graphics& g);
};
