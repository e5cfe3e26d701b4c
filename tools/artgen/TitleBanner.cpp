/*
 * Paints the title banner. First a shadow of bannerShape goes on the device canvas. Then, under a
 * scale to window units, it draws a teal gradient, a sheen, a gold frame, the centred title and
 * subtitle, and ruled lines ending in lozenges on either side of the subtitle.
 */
#include "TitleBanner.h"

#include "ArtworkFonts.h"
#include "ArtworkPalette.h"
#include "SoftShadow.h"

namespace
{
juce::Path bannerShape()
{
    // Bleeds past the top edge so only the lower corners show their rounding.
    juce::Path shape;
    shape.addRoundedRectangle (TitleBanner::area.withTop (-12.0f).withBottom (TitleBanner::area.getBottom()),
                               9.0f);
    return shape;
}

void paintCentredText (juce::Graphics& g, const juce::Font& font, const juce::String& text, float centreX,
                       float baseline, juce::Colour colour)
{
    auto outline = ArtworkFonts::textOutline (font, text);
    const auto bounds = outline.getBounds();
    // Centres by the outline's drawn bounds rather than by the font's advance width, and moves the
    // outline down by baseline.
    outline.applyTransform (juce::AffineTransform::translation (centreX - bounds.getCentreX(), baseline));
    g.setColour (colour);
    g.fillPath (outline);
}

juce::String spacedOut (const juce::String& text)
{
    juce::String spaced;
    // Puts the same separator character between each pair of letters, with none before the first
    // or after the last: ABC becomes A, separator, B, separator, C.
    for (int i = 0; i < text.length(); ++i)
        spaced << (i > 0 ? juce::String::charToString (0x2009) : juce::String()) << text.substring (i, i + 1);
    return spaced;
}
} // namespace

void TitleBanner::paint (juce::Graphics& g, float scale)
{
    const auto shape = bannerShape();
    SoftShadow{juce::Colours::black.withAlpha (0.40f), 6.0f, {0.0f, 2.5f}}.drawForPath (g, shape, scale);

    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::scale (scale));

    g.setGradientFill (juce::ColourGradient (ArtworkPalette::teal, 0.0f, area.getY(),
                                             ArtworkPalette::tealDeep, 0.0f, area.getBottom(), false));
    g.fillPath (shape);

    // A faint sheen across the upper half, as on lacquered wood.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.07f), 0.0f, area.getY(),
                                             juce::Colours::white.withAlpha (0.0f), 0.0f, area.getCentreY(),
                                             false));
    g.fillPath (shape);

    // Gold hairline frame inside the edge.
    juce::Path frame;
    // Inset by 4.5 at the sides and bottom, and raised past the top like the banner, so the frame
    // is open along the top edge.
    frame.addRoundedRectangle (area.reduced (4.5f).withTop (-12.0f).withBottom (area.getBottom() - 4.5f),
                               6.0f);
    g.setColour (ArtworkPalette::gold.withAlpha (0.75f));
    g.strokePath (frame, juce::PathStrokeType (0.75f));

    const float centreX = area.getCentreX();
    paintCentredText (g, ArtworkFonts::serif (41.0f), "Tessalumen", centreX, 38.5f, ArtworkPalette::ivory);

    const auto subtitleFont = ArtworkFonts::serif (9.5f);
    const auto subtitle = spacedOut ("CONVOLUTION REVERB");
    paintCentredText (g, subtitleFont, subtitle, centreX, 54.0f, ArtworkPalette::gold);

    // Rules either side of the subtitle end in small lozenges.
    const float halfText = ArtworkFonts::textOutline (subtitleFont, subtitle).getBounds().getWidth() * 0.5f;
    g.setColour (ArtworkPalette::gold.withAlpha (0.8f));
    for (const float side : {-1.0f, 1.0f})
    {
        // halfText is measured from the same outline bounds that paintCentredText centres by. The
        // rules therefore start 7 units clear of the text and run 27 units outward.
        const float inner = centreX + side * (halfText + 7.0f);
        const float outer = centreX + side * (halfText + 34.0f);
        // jmin and jmax put the endpoints in order for the left side, where outer is less than
        // inner.
        g.drawLine (juce::jmin (inner, outer), 50.8f, juce::jmax (inner, outer), 50.8f, 0.6f);

        juce::Path lozenge;
        // The two triangles meet along the rule and form a diamond 4.4 wide and 4.4 tall, centred
        // on the rule's end at outer.
        lozenge.addTriangle (outer - 2.2f, 50.8f, outer, 48.6f, outer + 2.2f, 50.8f);
        lozenge.addTriangle (outer - 2.2f, 50.8f, outer, 53.0f, outer + 2.2f, 50.8f);
        g.fillPath (lozenge);
    }
}
