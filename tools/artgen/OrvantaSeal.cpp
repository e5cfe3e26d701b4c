/*
 * Draws a round seal at `centre` with `radius`. A soft shadow goes down first in device pixels.
 * Then, in seal-local units, come a paper disc, teal rings, text wrapped once round a ring, a teal
 * medallion with a gold line, and a small pointed-arch window. Every shape is built about the
 * origin and placed by one translate-then-scale transform.
 */
#include "OrvantaSeal.h"

#include "ArtworkFonts.h"
#include "ArtworkPalette.h"
#include "SoftShadow.h"

namespace
{
// A disc centred on the origin; the seal transform puts it in place.
juce::Path disc (float r)
{
    juce::Path p;
    p.addEllipse (-r, -r, r * 2.0f, r * 2.0f);
    return p;
}

// An equilateral pointed arch on the springing line y, spanning left to right, closed at the
// bottom line.
juce::Path lancet (float left, float right, float springY, float bottomY)
{
    const float span = right - left;
    // Height of an equilateral arch, span × √3 / 2. A span of 30 rises 25.98.
    const float rise = span * std::sqrt (3.0f) * 0.5f;
    const auto apex = juce::Point<float> ((left + right) * 0.5f, springY - rise);

    juce::Path p;
    p.startNewSubPath (left, bottomY);
    p.lineTo (left, springY);
    // Each side is an arc centred on the opposite springing point; two quadratics follow it closely.
    p.cubicTo (left, springY - rise * 0.55f, apex.x - span * 0.22f, apex.y + rise * 0.25f, apex.x, apex.y);
    p.cubicTo (apex.x + span * 0.22f, apex.y + rise * 0.25f, right, springY - rise * 0.55f, right, springY);
    p.lineTo (right, bottomY);
    p.closeSubPath();
    return p;
}
} // namespace

void OrvantaSeal::paint (juce::Graphics& g, float scale)
{
    auto outline = disc (radius);
    // Translated but not scaled: SoftShadow is given the scale separately.
    outline.applyTransform (juce::AffineTransform::translation (centre));
    SoftShadow{juce::Colours::black.withAlpha (0.28f), 5.0f, {0.0f, 2.0f}}.drawForPath (g, outline, scale);

    juce::Graphics::ScopedSaveState state (g);
    // Translation comes first, then scale, so a local point p lands at (p + centre) × scale.
    g.addTransform (juce::AffineTransform::translation (centre).scaled (scale));

    // Pressed-paper face of the seal.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff6f2ea), -radius, -radius,
                                             juce::Colour (0xffe2dbcf), radius, radius, false));
    g.fillPath (disc (radius));

    g.setColour (ArtworkPalette::teal);
    g.strokePath (disc (radius - 1.2f), juce::PathStrokeType (1.8f));
    g.strokePath (disc (radius - 4.2f), juce::PathStrokeType (0.6f));

    // The text ends with a separator and a space, so where it closes round the ring its end and
    // start are spaced like the other words.
    paintRingText (g, juce::CharPointer_UTF8 ("OrvantaAudio \xc2\xb7 Convolution Reverb \xc2\xb7 "),
                   radius - 15.5f);

    // The text baseline at radius − 15.5 lies between the outer rings and this medallion's rim
    // line at radius − 14.8.
    const float innerRadius = radius - 17.0f;
    g.strokePath (disc (innerRadius + 2.2f), juce::PathStrokeType (0.6f));

    g.setGradientFill (juce::ColourGradient (ArtworkPalette::tealLight, -innerRadius, -innerRadius,
                                             ArtworkPalette::tealDeep, innerRadius * 0.6f, innerRadius,
                                             false));
    g.fillPath (disc (innerRadius));
    g.setColour (ArtworkPalette::gold.withAlpha (0.8f));
    g.strokePath (disc (innerRadius - 2.0f), juce::PathStrokeType (0.5f));

    paintChurchWindow (g);
}

void OrvantaSeal::paintRingText (juce::Graphics& g, const juce::String& text, float baselineRadius)
{
    const auto font = ArtworkFonts::serif (14.5f);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);

    const int count = glyphs.getNumGlyphs();
    const float naturalWidth = glyphs.getBoundingBox (0, -1, false).getRight();
    // For example, if the baseline radius were 30, the circumference would be 188.5. Glyphs
    // measuring 160 across 40 glyphs would each get 0.71 extra.
    const float circumference = juce::MathConstants<float>::twoPi * baselineRadius;

    // Open the spacing until the text runs exactly once round the ring.
    const float tracking = (circumference - naturalWidth) / (float) count;

    // Start so that the first word sits centred over the top.
    const float firstWordWidth =
        juce::GlyphArrangement::getStringWidth (font, text.upToFirstOccurrenceOf (" ", false, false));
    // The index of the first space counts the first word's characters. That word has one fewer
    // gaps than letters to share the tracking.
    const float firstWordCount = (float) text.indexOfChar (' ');
    // Puts the centre of the first word, with its opened spacing, at arc length 0, which is twelve
    // o'clock.
    const float startOffset = -(firstWordWidth + tracking * (firstWordCount - 1.0f)) * 0.5f;

    juce::Path ring;
    for (int i = 0; i < count; ++i)
    {
        const auto& glyph = glyphs.getGlyph (i);
        // Spaces are not drawn, but their index still adds tracking, so the word gaps keep their
        // width.
        if (glyph.isWhitespace())
            continue;

        const float width = glyph.getRight() - glyph.getLeft();
        // Arc position of the glyph's centre: its natural x plus i steps of tracking.
        const float along = startOffset + glyph.getLeft() + tracking * (float) i + width * 0.5f;
        // Arc length over radius gives the angle clockwise from the top.
        const float angle = along / baselineRadius;

        juce::Path shape;
        glyph.createPath (shape);
        // Moves the glyph's baseline centre to the origin, turns it by the angle, then pushes it
        // out to (sin, −cos) × radius. Each letter then stands with its foot on the ring.
        shape.applyTransform (
            juce::AffineTransform::translation (-(glyph.getLeft() + width * 0.5f), -glyph.getBaselineY())
                .rotated (angle)
                .translated (std::sin (angle) * baselineRadius, -std::cos (angle) * baselineRadius));
        ring.addPath (shape);
    }

    g.setColour (ArtworkPalette::teal);
    g.fillPath (ring);
}

void OrvantaSeal::paintChurchWindow (juce::Graphics& g)
{
    // The outer arch spans −15 to 15 with its apex near y −26. The lights span 10 each, with
    // apexes near y −1.7.
    const auto outer = lancet (-15.0f, 15.0f, 0.0f, 25.0f);
    const auto leftLight = lancet (-11.5f, -1.5f, 7.0f, 22.0f);
    const auto rightLight = lancet (1.5f, 11.5f, 7.0f, 22.0f);

    // Built by a lambda called in place so the oculus can be const. Its circle has radius 5
    // centred at (0, −13).
    const auto oculus = []
    {
        juce::Path p;
        p.addEllipse (-5.0f, -18.0f, 10.0f, 10.0f);
        return p;
    }();

    // Warm light through the glass, brighter toward the top.
    for (const auto* light : {&leftLight, &rightLight, &oculus})
    {
        // All three shapes use one gradient from y −18 to 22, so the glass reads as a single wash.
        g.setGradientFill (juce::ColourGradient (ArtworkPalette::glassAmber.withAlpha (0.95f), 0.0f, -18.0f,
                                                 ArtworkPalette::glassRuby.withAlpha (0.75f), 0.0f, 22.0f,
                                                 false));
        g.fillPath (*light);
    }

    g.setColour (ArtworkPalette::ivory);
    // Mitered joins keep the apex and the bottom corners sharp.
    g.strokePath (outer, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered));
    g.strokePath (leftLight, juce::PathStrokeType (1.0f));
    g.strokePath (rightLight, juce::PathStrokeType (1.0f));
    g.strokePath (oculus, juce::PathStrokeType (1.0f));

    // A quatrefoil inside the oculus and the sill under the window.
    juce::Path quatrefoil;
    for (int i = 0; i < 4; ++i)
    {
        const float angle = juce::MathConstants<float>::halfPi * (float) i;
        // Four circles of radius 2 whose centres sit 2 units from (0, −13) at 0°, 90°, 180° and
        // 270°. Each one passes through that centre.
        quatrefoil.addEllipse (std::sin (angle) * 2.0f - 2.0f, -13.0f - std::cos (angle) * 2.0f - 2.0f, 4.0f,
                               4.0f);
    }
    g.strokePath (quatrefoil, juce::PathStrokeType (0.6f));
    // The sill at y 26.5 runs to ±19, past the outer arch's ±15, just below its base at 25.
    g.drawLine (-19.0f, 26.5f, 19.0f, 26.5f, 1.5f);
}
