#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The three flat grey panels that the editor's controls sit on.

    Their interiors stay exactly the selector's grey, so the drop-down list blends into its
    panel; all the relief is outside the edges.
*/
class ControlPanels
{
public:
    static inline const std::array<juce::Rectangle<float>, 3> areas{{
        {15.0f, 177.0f, 190.0f, 110.0f},  // pre-delay and low cut
        {225.0f, 85.0f, 200.0f, 200.0f},  // wet/dry and the reverb type
        {445.0f, 177.0f, 190.0f, 110.0f}, // tone and gain
    }};

    static constexpr float cornerRadius = 7.0f;

    /** `g` is the device canvas; `scale` is device pixels per window pixel. */
    static void paint (juce::Graphics& g, float scale);
};
