/*
 * Paints the rose-window mark and its wordmark. paint first draws a soft shadow of the disc on the
 * device canvas. It then scales to window units, moves the origin to centre and calls paintWindow,
 * which builds the window from discs and petals around the origin. The glass goes down first, the
 * leading is stroked over every outline afterwards, and a sheen covers the whole, so each layer
 * hides the edges of the one before.
 */
#include "RoseWindowLogo.h"

#include "ArtworkFonts.h"
#include "ArtworkPalette.h"
#include "SoftShadow.h"

namespace
{
juce::Path disc (float r)
{
    juce::Path p;
    p.addEllipse (-r, -r, r * 2.0f, r * 2.0f);
    return p;
}

// A lancet petal pointing up from the hub, in units of the window's radius.
juce::Path petal()
{
    juce::Path p;
    p.startNewSubPath (0.0f, -0.33f);
    p.cubicTo (0.145f, -0.40f, 0.16f, -0.68f, 0.0f, -0.85f);
    p.cubicTo (-0.16f, -0.68f, -0.145f, -0.40f, 0.0f, -0.33f);
    p.closeSubPath();
    return p;
}

juce::Colour glassFor (int index)
{
    const juce::Colour cycle[] = {ArtworkPalette::glassCobalt, ArtworkPalette::glassRuby,
                                  ArtworkPalette::glassTeal, ArtworkPalette::glassAmber};
    return cycle[index % 4];
}

// The radial gradient is centred on the origin, so pieces must be given in window-centred
// coordinates; lightRadius sets where the glass reaches its darkest.
void fillGlass (juce::Graphics& g, const juce::Path& piece, juce::Colour glass, float lightRadius)
{
    // Light through the glass is brightest near the hub, like a window seen against the sun.
    g.setGradientFill (juce::ColourGradient (glass.brighter (0.7f), 0.0f, 0.0f, glass.darker (0.25f),
                                             lightRadius, 0.0f, true));
    g.fillPath (piece);
}
} // namespace

void RoseWindowLogo::paintWindow (juce::Graphics& g, float outerRadius)
{
    const float r = outerRadius;
    const float stoneRadius = r * 0.91f;
    const auto leading = ArtworkPalette::leading;
    const auto scaleToWindow = juce::AffineTransform::scale (stoneRadius);

    // Moulding: a teal ring with a gold hairline.
    g.setGradientFill (
        juce::ColourGradient (ArtworkPalette::tealLight, -r, -r, ArtworkPalette::tealDeep, r, r, false));
    g.fillPath (disc (r));
    g.setColour (ArtworkPalette::gold.withAlpha (0.85f));
    // The hairline runs at 0.955 of the outer radius, midway across the moulding between the stone
    // edge at 0.91 and the rim.
    g.strokePath (disc ((r + stoneRadius) * 0.5f), juce::PathStrokeType (r * 0.018f));

    // The dark stone tracery behind the glass.
    g.setColour (leading);
    g.fillPath (disc (stoneRadius));

    juce::Path leadLines;
    for (int i = 0; i < 12; ++i)
    {
        const float angle = juce::MathConstants<float>::twoPi * (float) i / 12.0f;
        auto piece = petal();
        // Petals are defined in units of the radius, so scaling by stoneRadius and then rotating
        // by i times 30 degrees puts each one in place.
        piece.applyTransform (scaleToWindow.rotated (angle));
        fillGlass (g, piece, glassFor (i), stoneRadius);
        // Outlines are only collected here and stroked once after all the glass is drawn.
        leadLines.addPath (piece);

        // Roundels between the petal tips.
        const float between = angle + juce::MathConstants<float>::pi / 12.0f;
        // Half a petal step, 15 degrees, puts each roundel midway between two petal tips, at 0.82
        // of the stone radius.
        const auto at = juce::Point<float> (std::sin (between), -std::cos (between)) * stoneRadius * 0.82f;
        auto roundel = disc (stoneRadius * 0.095f);
        roundel.applyTransform (juce::AffineTransform::translation (at));
        // i + 3 never equals i modulo 4, so a roundel never takes the colour of the petal beside
        // it.
        fillGlass (g, roundel, glassFor (i + 3), stoneRadius);
        leadLines.addPath (roundel);
    }

    // The oculus at the hub: amber glass divided into a hexafoil.
    auto hub = disc (stoneRadius * 0.27f);
    fillGlass (g, hub, ArtworkPalette::glassAmber, stoneRadius * 0.3f);
    leadLines.addPath (hub);
    for (int i = 0; i < 6; ++i)
    {
        const float angle = juce::MathConstants<float>::twoPi * (float) i / 6.0f;
        // Each foil's radius equals its distance from the centre, so all six pass through the
        // hub's centre and overlap into the hexafoil.
        const auto at = juce::Point<float> (std::sin (angle), -std::cos (angle)) * stoneRadius * 0.13f;
        auto foil = disc (stoneRadius * 0.13f);
        foil.applyTransform (juce::AffineTransform::translation (at));
        leadLines.addPath (foil);
    }

    g.setColour (leading);
    g.strokePath (leadLines, juce::PathStrokeType (r * 0.03f));

    // Sheen on the glass from the upper left.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.22f), -r * 0.45f, -r * 0.5f,
                                             juce::Colours::white.withAlpha (0.0f), r * 0.35f, r * 0.3f,
                                             false));
    g.fillPath (disc (stoneRadius));
}

void RoseWindowLogo::paint (juce::Graphics& g, float scale)
{
    // The shadow path stays in window coordinates and is drawn before the scale transform, because
    // SoftShadow scales it for the device canvas itself.
    auto shadowShape = disc (radius);
    shadowShape.applyTransform (juce::AffineTransform::translation (centre));
    SoftShadow{juce::Colours::black.withAlpha (0.35f), 4.0f, {0.0f, 2.0f}}.drawForPath (g, shadowShape,
                                                                                        scale);

    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::scale (scale));

    {
        juce::Graphics::ScopedSaveState windowState (g);
        g.addTransform (juce::AffineTransform::translation (centre));
        paintWindow (g, radius);
    }

    // Wordmark: the name in roman, "Audio" in italic gold, set as one word.
    const auto roman = ArtworkFonts::serif (24.0f);
    const auto italic = ArtworkFonts::serifItalic (24.0f);
    auto first = ArtworkFonts::textOutline (roman, "Orvanta");
    auto second = ArtworkFonts::textOutline (italic, "Audio");
    const float firstWidth = juce::GlyphArrangement::getStringWidth (roman, "Orvanta");
    const float total = firstWidth + juce::GlyphArrangement::getStringWidth (italic, "Audio");
    // Centres both words together as one. With widths of 80 and 50, left is 92 - 65 = 27 and
    // "Audio" starts at 107. The baseline is 68 + 40 + 27 = 135.
    const float left = centre.x - total * 0.5f;
    const float baseline = centre.y + radius + 27.0f;

    first.applyTransform (juce::AffineTransform::translation (left, baseline));
    second.applyTransform (juce::AffineTransform::translation (left + firstWidth, baseline));
    g.setColour (ArtworkPalette::teal);
    g.fillPath (first);
    g.setColour (ArtworkPalette::goldDark);
    g.fillPath (second);
}
