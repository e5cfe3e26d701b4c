#pragma once

#include <juce_graphics/juce_graphics.h>

/** The warm light-grey ground of the window: a gentle vertical gradient, a faint lattice of
    interlaced circles like leaded glass seen through frosting, and a fine grain. */
class BackdropPainter
{
public:
    /** Paints the whole canvas; `scale` is device pixels per window pixel. */
    static void paint (juce::Graphics& g, juce::Rectangle<float> window, float scale);

    /** Adds a fixed-seed grain of about one level to every pixel of the image. */
    static void addGrain (juce::Image& image);
};
