#include "AppIconPainter.h"

#include "ArtworkPalette.h"
#include "RoseWindowLogo.h"
#include "SoftShadow.h"

namespace
{
constexpr float designSize = 256.0f;

// Desktops draw icons side by side: the tile leaves a margin all round and a
// little more below, where its shadow falls.
const juce::Rectangle<float> tileBounds{14.0f, 10.0f, 228.0f, 228.0f};
constexpr float tileCornerRadius = 46.0f;
constexpr float windowRadius = 94.0f;

juce::Path tileShape (juce::Rectangle<float> bounds)
{
    juce::Path p;
    p.addRoundedRectangle (bounds, tileCornerRadius * bounds.getWidth() / tileBounds.getWidth());
    return p;
}
} // namespace

juce::Image AppIconPainter::render (int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    const float scale = (float) size / designSize;

    // Shadows are blurred on the device canvas, so they stay as fine as the pixels.
    SoftShadow{juce::Colours::black.withAlpha (0.4f), 6.0f, {0.0f, 4.0f}}.drawForPath (
        g, tileShape (tileBounds), scale);
    {
        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (juce::AffineTransform::scale (scale));

        // The editor's own ground, lit from above.
        g.setGradientFill (juce::ColourGradient (
            ArtworkPalette::backdropTop.brighter (0.05f), 0.0f, tileBounds.getY(),
            ArtworkPalette::backdropBottom.darker (0.08f), 0.0f, tileBounds.getBottom(), false));
        g.fillPath (tileShape (tileBounds));

        // A gold frame with a teal hairline inside it, thick enough to survive 48 pixels.
        g.setColour (ArtworkPalette::goldDark);
        g.strokePath (tileShape (tileBounds.reduced (3.0f)), juce::PathStrokeType (6.0f));
        g.setColour (ArtworkPalette::teal.withAlpha (0.6f));
        g.strokePath (tileShape (tileBounds.reduced (11.0f)), juce::PathStrokeType (2.0f));
    }

    const auto centre = tileBounds.getCentre();
    juce::Path windowOutline;
    windowOutline.addEllipse (
        juce::Rectangle<float> (windowRadius * 2.0f, windowRadius * 2.0f).withCentre (centre));
    SoftShadow{juce::Colours::black.withAlpha (0.35f), 5.0f, {0.0f, 3.0f}}.drawForPath (g, windowOutline,
                                                                                        scale);

    g.addTransform (juce::AffineTransform::translation (centre).scaled (scale));
    RoseWindowLogo::paintWindow (g, windowRadius);
    return image;
}
