#pragma once

#include <juce_graphics/juce_graphics.h>

/** The colours and shape of one knob design. Lengths are in hundredths of the frame side. */
struct KnobLook
{
    juce::Colour skirtLight, skirtDark; // bevelled outer body, lit from the upper left
    juce::Colour capCentre, capEdge;    // convex top
    juce::Colour pointer;
    bool pointerIsLight = false; // a light pointer is painted on and casts a shadow; a dark one is engraved
    float pointerWidth = 4.0f;
    float specularStrength = 0.3f;

    int flutes = 0; // ridges around the skirt; 0 keeps the skirt smooth
    float fluteDepth = 0.0f;

    static KnobLook lightSmall();
    static KnobLook darkSmall();
    static KnobLook bluegreyFluted();
};
