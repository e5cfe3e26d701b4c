/*
 * Paints the editor's backdrop in design units under a scale transform: a vertical gradient, a
 * faint lattice of overlapping circles, a white pool of light and a corner vignette, each filling
 * the whole window in that order, so each one lies over the ones before it. addGrain then works on
 * a finished image, nudging every pixel's colour by at most one step.
 */
#include "BackdropPainter.h"

#include "ArtworkPalette.h"

namespace
{
constexpr float latticePitch = 26.0f;

void paintLattice (juce::Graphics& g, juce::Rectangle<float> window)
{
    // Circles on a square grid and on the grid shifted by half a pitch interlace into the
    // pointed ovals of a Gothic diaper pattern.
    juce::Path lattice;
    const float radius = latticePitch * 0.5f;
    // Rows step by half a pitch and run one pitch past the bottom and right, so circles cut by the
    // edges still cover them; odd rows start half a pitch in, e.g. y = 13 is row 1 and its first
    // circle sits at x = 13.
    for (float y = 0.0f; y <= window.getBottom() + latticePitch; y += latticePitch * 0.5f)
    {
        const bool shifted = (juce::roundToInt (y / (latticePitch * 0.5f)) % 2) == 1;
        for (float x = shifted ? latticePitch * 0.5f : 0.0f; x <= window.getRight() + latticePitch;
             x += latticePitch)
            lattice.addEllipse (x - radius, y - radius, radius * 2.0f, radius * 2.0f);
    }

    g.setColour (ArtworkPalette::backdropLattice.withAlpha (0.075f));
    g.strokePath (lattice, juce::PathStrokeType (0.6f));
}
} // namespace

void BackdropPainter::paint (juce::Graphics& g, juce::Rectangle<float> window, float scale)
{
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::scale (scale));

    g.setGradientFill (juce::ColourGradient (ArtworkPalette::backdropTop, 0.0f, 0.0f,
                                             ArtworkPalette::backdropBottom, 0.0f, window.getBottom(),
                                             false));
    g.fillRect (window);

    paintLattice (g, window);

    // A soft light pool behind the title and the large knob draws the eye to the centre.
    const auto middle = window.getCentre().withY (window.getHeight() * 0.35f);
    // The pool is centred at 35% of the window's height and fades to nothing at a radius of 45% of
    // its width.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.35f), middle,
                                             juce::Colours::white.withAlpha (0.0f),
                                             middle.translated (window.getWidth() * 0.45f, 0.0f), true));
    g.fillRect (window);

    // And the corners fall slightly into shade.
    juce::ColourGradient vignette (juce::Colours::black.withAlpha (0.0f), window.getCentre(),
                                   juce::Colours::black.withAlpha (0.09f), window.getTopLeft(), true);
    // The vignette stays clear out to 60% of the way from the centre to the corner, then darkens
    // to 9% black at the corners.
    vignette.addColour (0.6, juce::Colours::black.withAlpha (0.0f));
    g.setGradientFill (vignette);
    g.fillRect (window);
}

void BackdropPainter::addGrain (juce::Image& image)
{
    // A fixed seed gives the same grain on every render.
    juce::Random random (0x7e55a1);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
        {
            auto& p = *reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y));
            // Each pixel's red, green and blue all move by the same -1, 0 or +1, clamped to
            // 0..255, and alpha is left as it is.
            const int delta = random.nextInt (3) - 1;
            const auto shift = [delta] (juce::uint8 c)
            { return (juce::uint8) juce::jlimit (0, 255, c + delta); };
            p.setARGB (p.getAlpha(), shift (p.getRed()), shift (p.getGreen()), shift (p.getBlue()));
        }
}
