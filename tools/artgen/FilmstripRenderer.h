#pragma once

#include "KnobPainter.h"

/** Renders a knob's filmstrip: square frames stacked from the top, minimum to maximum. */
class FilmstripRenderer
{
public:
    static constexpr int frameCount = 100;

    /** The pointer sweeps 270 degrees, from the lower left past the top to the lower right. */
    static constexpr float sweepDegrees = 270.0f;

    /** Pointer angle of a frame in radians, clockwise from twelve o'clock. */
    static float angleOfFrame (int frame);

    static juce::Image render (const KnobPainter& painter, int frameSize);
};
