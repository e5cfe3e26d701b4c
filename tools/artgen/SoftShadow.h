#pragma once

#include <juce_graphics/juce_graphics.h>

/** A blurred shadow of a path given in window coordinates, drawn on a canvas that is
    `scale` device pixels per window pixel.

    juce::DropShadow blurs in the context's user space; fed a window-space path under a
    scaled transform it would blur a low-resolution image and stretch it. Scaling the path
    first keeps the blur as fine as the canvas.
*/
struct SoftShadow
{
    juce::Colour colour;
    float radius = 4.0f;
    juce::Point<float> offset;

    void drawForPath (juce::Graphics& deviceContext, const juce::Path& windowPath, float scale) const;
};
