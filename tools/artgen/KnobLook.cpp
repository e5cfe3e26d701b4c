/*
 * Three presets fill KnobLook's fields. The light knob has a dark engraved pointer and a stronger
 * glint. The dark knob has a light pointer painted on. The blue-grey knob has a fluted skirt.
 * Fields a preset leaves alone keep the struct's defaults, so the first two keep smooth skirts.
 */
#include "KnobLook.h"

KnobLook KnobLook::lightSmall()
{
    KnobLook look;
    look.skirtLight = juce::Colour (0xfffbfbfa);
    look.skirtDark = juce::Colour (0xff8f9095);
    look.capCentre = juce::Colour (0xfff7f7f5);
    look.capEdge = juce::Colour (0xffc4c5c8);
    look.pointer = juce::Colour (0xff2b2f36);
    look.pointerIsLight = false;
    look.pointerWidth = 4.2f;
    look.specularStrength = 0.45f;
    return look;
}

KnobLook KnobLook::darkSmall()
{
    KnobLook look;
    look.skirtLight = juce::Colour (0xff7b7e85);
    look.skirtDark = juce::Colour (0xff1c1d21);
    look.capCentre = juce::Colour (0xff63666d);
    look.capEdge = juce::Colour (0xff34363b);
    look.pointer = juce::Colour (0xfff1f1ee);
    look.pointerIsLight = true;
    look.pointerWidth = 4.0f;
    look.specularStrength = 0.16f;
    return look;
}

KnobLook KnobLook::bluegreyFluted()
{
    KnobLook look;
    look.skirtLight = juce::Colour (0xff5a6270);
    look.skirtDark = juce::Colour (0xff15181d);
    look.capCentre = juce::Colour (0xff90a0b4);
    look.capEdge = juce::Colour (0xff4f5d6e);
    look.pointer = juce::Colour (0xffeef2f5);
    look.pointerIsLight = true;
    look.pointerWidth = 3.0f;
    look.specularStrength = 0.22f;
    // Thirty-six flutes sit 10° apart. The depth of 1.6 is in hundredths of the frame side, so 3.2
    // px in a 200 px frame.
    look.flutes = 36;
    look.fluteDepth = 1.6f;
    return look;
}
