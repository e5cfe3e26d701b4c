#pragma once

#include <juce_graphics/juce_graphics.h>

/** The standalone application's icon: the rose window of the logo on a rounded tile of the
    window's warm stone, framed in gold. One design for every size, drawn on a 256-unit square. */
class AppIconPainter
{
public:
    /** A transparent square of `size` pixels with the icon drawn into it. */
    static juce::Image render (int size);
};
