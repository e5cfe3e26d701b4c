/*
 * Paints a knob in a 100 × 100 unit space mapped onto the frame. Two drop shadows are drawn first,
 * directly in device pixels. Then, under the unit transform, come the skirt (fill, optional
 * flutes, bevel edge, groove), the cap (gradient, clipped glint, bevel ring) and the pointer.
 * Lighting gradients are tied to the fixed lightAngle, while the flute outline and the pointer
 * follow the angle argument. Helpers place points around the centre (50, 50) by angles clockwise
 * from twelve o'clock.
 */
#include "KnobPainter.h"

#include <cmath>

namespace
{
const juce::Point<float> centre{50.0f, 50.0f};

// Upper left, as an angle clockwise from twelve o'clock.
constexpr float lightAngle = -juce::MathConstants<float>::pi * 0.25f;

juce::Point<float> pointAt (float radius, float angle)
{
    // Sine for x and minus cosine for y turn a clockwise-from-twelve angle into screen
    // coordinates, where y grows downward. Angle 0 gives (50, 50 − r), and π/2 gives (50 + r, 50).
    return centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * radius;
}

juce::Path circle (float radius)
{
    juce::Path p;
    p.addEllipse (centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f);
    return p;
}

// How much a surface facing the given direction catches the light (0 to 1).
float facingLight (float angle)
{
    // A face pointing straight at the light gives 1; one 90° or more away gives 0.
    return juce::jmax (0.0f, std::cos (angle - lightAngle));
}
} // namespace

void KnobPainter::paint (juce::Graphics& g, juce::Rectangle<float> frame, float angle) const
{
    // One unit is a hundredth of the frame width. A 200 px frame gives unit 2, so the body radius
    // of 40 becomes 80 px.
    const float unit = frame.getWidth() / 100.0f;
    const auto toFrame = juce::AffineTransform::scale (unit).translated (frame.getX(), frame.getY());

    // Called before the unit transform is added, because it scales its own path.
    paintShadow (g, toFrame, unit);

    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (toFrame);
    paintSkirt (g, angle);
    paintCap (g);
    paintPointer (g, angle);
}

void KnobPainter::paintShadow (juce::Graphics& g, const juce::AffineTransform& toFrame, float unit) const
{
    // Shadows are blurred in device pixels, so their paths go in already scaled.
    auto body = circle (bodyRadius);
    // The path is scaled here because DropShadow takes its radius and offset as whole device
    // pixels.
    body.applyTransform (toFrame);

    // A wide soft shadow for the distance to the panel and a tight dark one where the knob sits.
    juce::DropShadow (juce::Colours::black.withAlpha (0.30f), juce::roundToInt (4.5f * unit),
                      {0, juce::roundToInt (2.0f * unit)})
        .drawForPath (g, body);
    // This is the tight shadow: in a 200 px frame it has radius 4 px and offset 2 px, against 9
    // and 4 for the wide one above.
    juce::DropShadow (juce::Colours::black.withAlpha (0.45f), juce::roundToInt (2.0f * unit),
                      {0, juce::roundToInt (1.0f * unit)})
        .drawForPath (g, body);
}

juce::Path KnobPainter::skirtOutline (float angle) const
{
    // A smooth look uses the plain body circle, so no flute work is done.
    if (look.flutes == 0)
        return circle (bodyRadius);

    // Rounded ridges: the radius dips by the flute depth between two crests.
    juce::Path outline;
    // 1440 steps are a quarter degree each, which is 40 samples per flute at 36 flutes.
    constexpr int steps = 1440;
    for (int i = 0; i <= steps; ++i)
    {
        const float phi = juce::MathConstants<float>::twoPi * (float) i / (float) steps;
        // ridge is 1 on a crest (phi = angle + k · 2π / flutes) and 0 midway between two crests.
        const float ridge = 0.5f + 0.5f * std::cos ((float) look.flutes * (phi - angle));
        // The square root keeps the crests broad and makes the grooves short dips. For the
        // blue-grey look the radius runs from 40 at a crest down to 38.4.
        const float radius = bodyRadius - look.fluteDepth * (1.0f - std::sqrt (ridge));
        const auto p = pointAt (radius, phi);
        if (i == 0)
            outline.startNewSubPath (p);
        else
            outline.lineTo (p);
    }
    outline.closeSubPath();
    return outline;
}

void KnobPainter::paintSkirt (juce::Graphics& g, float angle) const
{
    const auto outline = skirtOutline (angle);

    // A linear gradient along the light axis, from the lit rim point to the opposite one, so the
    // shading never turns with the knob.
    g.setGradientFill (
        juce::ColourGradient (look.skirtLight, pointAt (bodyRadius, lightAngle), look.skirtDark,
                              pointAt (bodyRadius, lightAngle + juce::MathConstants<float>::pi), false));
    g.fillPath (outline);

    if (look.flutes > 0)
        paintFlutes (g, angle);

    // A thin lit edge along the upper left and a dark one along the lower right give the bevel.
    juce::ColourGradient edge (juce::Colours::white.withAlpha (0.55f), pointAt (bodyRadius, lightAngle),
                               juce::Colours::black.withAlpha (0.35f),
                               pointAt (bodyRadius, lightAngle + juce::MathConstants<float>::pi), false);
    // Transparent at the midpoint, so only the two facing rims show.
    edge.addColour (0.5, juce::Colours::white.withAlpha (0.0f));
    g.setGradientFill (edge);
    g.strokePath (outline, juce::PathStrokeType (0.9f));

    // The groove where the cap sits on the skirt.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // At radius 32.2, just outside the cap's 31.5.
    g.strokePath (circle (capRadius + 0.7f), juce::PathStrokeType (1.4f));
}

void KnobPainter::paintFlutes (juce::Graphics& g, float angle) const
{
    // Flute lines start at 33.1, just outside the groove ring.
    const float pitch = juce::MathConstants<float>::twoPi / (float) look.flutes;
    const float inner = capRadius + 1.6f;

    for (int k = 0; k < look.flutes; ++k)
    {
        // Crests are offset by the same angle as in skirtOutline, so the lines fall on the
        // outline's crests.
        const float crest = angle + pitch * (float) k;
        const float groove = crest + pitch * 0.5f;

        // Crests catch the lamp by the way they face; grooves stay in shade all round.
        const float lit = facingLight (crest);
        // A crest facing the lamp gets alpha 0.5; one facing away keeps 0.08.
        g.setColour (juce::Colours::white.withAlpha (0.08f + 0.42f * lit * lit));
        g.drawLine ({pointAt (inner, crest), pointAt (bodyRadius - 0.6f, crest)}, 0.9f);

        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.drawLine ({pointAt (inner, groove), pointAt (bodyRadius, groove)}, 1.1f);
    }
}

void KnobPainter::paintCap (juce::Graphics& g) const
{
    const auto cap = circle (capRadius);
    // The hot spot is at (42, 40). The radial gradient reaches capEdge 1.35 × 31.5 ≈ 42.5 units
    // from it.
    const auto hotSpot = centre + juce::Point<float> (-8.0f, -10.0f);

    g.setGradientFill (juce::ColourGradient (look.capCentre, hotSpot, look.capEdge,
                                             hotSpot + juce::Point<float> (capRadius * 1.35f, 0.0f), true));
    g.fillPath (cap);

    {
        juce::Graphics::ScopedSaveState state (g);
        // Clipped to the cap so the 30 × 22 glint ellipse cannot spill onto the skirt.
        g.reduceClipRegion (cap);
        const auto glint = hotSpot + juce::Point<float> (-1.0f, -2.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (look.specularStrength),
                                                 glint, juce::Colours::white.withAlpha (0.0f),
                                                 glint + juce::Point<float> (14.0f, 0.0f), true));
        g.fillEllipse (juce::Rectangle<float> (30.0f, 22.0f).withCentre (glint));
    }

    juce::ColourGradient bevel (juce::Colours::white.withAlpha (0.6f), pointAt (capRadius, lightAngle),
                                juce::Colours::black.withAlpha (0.3f),
                                pointAt (capRadius, lightAngle + juce::MathConstants<float>::pi), false);
    // Clear stops at 0.45 and 0.6 leave only the upper-left highlight and the lower-right shadow
    // on the ring.
    bevel.addColour (0.45, juce::Colours::white.withAlpha (0.0f));
    bevel.addColour (0.6, juce::Colours::black.withAlpha (0.0f));
    g.setGradientFill (bevel);
    g.strokePath (circle (capRadius - 0.7f), juce::PathStrokeType (1.4f));
}

void KnobPainter::paintPointer (juce::Graphics& g, float angle) const
{
    juce::Path line;
    // The pointer runs from 30 % of the cap radius (9.45) to 27.5 units from the centre.
    line.startNewSubPath (pointAt (capRadius * 0.3f, angle));
    line.lineTo (pointAt (capRadius - 4.0f, angle));

    const juce::PathStrokeType stroke (look.pointerWidth, juce::PathStrokeType::curved,
                                       juce::PathStrokeType::rounded);
    juce::Path body;
    // Stroked once into a path, so the relief and the face share the exact same shape.
    stroke.createStrokedPath (body, line);

    // The relief falls toward the lower right whichever way the pointer turns.
    if (look.pointerIsLight)
    {
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        // The offsets are in unit space, so the relief grows with the frame size.
        g.fillPath (body, juce::AffineTransform::translation (0.5f, 1.0f));
    }
    else
    {
        g.setColour (juce::Colours::white.withAlpha (0.75f));
        g.fillPath (body, juce::AffineTransform::translation (0.6f, 0.8f));
    }

    g.setColour (look.pointer);
    // The face is drawn last, over its offset relief.
    g.fillPath (body);
}
