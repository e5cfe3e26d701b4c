#pragma once

#include "KnobLook.h"

/** Draws one knob into a square frame, its pointer at a given angle.

    The angle is in radians, clockwise from twelve o'clock. The light comes from the upper
    left and stays there: only the pointer and the flutes turn with the angle, so a strip of
    frames looks like one knob turning under a fixed lamp.
*/
class KnobPainter
{
public:
    explicit KnobPainter (KnobLook lookToUse)
        : look (std::move (lookToUse))
    {
    }

    void paint (juce::Graphics& g, juce::Rectangle<float> frame, float angle) const;

    // Radii in hundredths of the frame side; the shadow stays well inside the frame.
    static constexpr float bodyRadius = 40.0f;
    static constexpr float capRadius = 31.5f;

private:
    void paintShadow (juce::Graphics& g, const juce::AffineTransform& toFrame, float unit) const;
    void paintSkirt (juce::Graphics& g, float angle) const;
    void paintFlutes (juce::Graphics& g, float angle) const;
    void paintCap (juce::Graphics& g) const;
    void paintPointer (juce::Graphics& g, float angle) const;

    juce::Path skirtOutline (float angle) const;

    KnobLook look;
};
