/*
 * Renders frameCount frames of the painter into one tall image. Frame n starts at row n ×
 * frameSize, and the pointer angles are spread evenly across the sweep.
 */
#include "FilmstripRenderer.h"

float FilmstripRenderer::angleOfFrame (int frame)
{
    // Frame 0 maps to −135°, frame 99 to +135° and frame 49 to about −1.4°. frameCount must exceed
    // 1.
    const float proportion = (float) frame / (float) (frameCount - 1);
    return juce::degreesToRadians (sweepDegrees * (proportion - 0.5f));
}

juce::Image FilmstripRenderer::render (const KnobPainter& painter, int frameSize)
{
    juce::Image strip (juce::Image::ARGB, frameSize, frameSize * frameCount, true, juce::SoftwareImageType());
    juce::Graphics g (strip);

    for (int frame = 0; frame < frameCount; ++frame)
    {
        const auto area = juce::Rectangle<int> (0, frame * frameSize, frameSize, frameSize);
        juce::Graphics::ScopedSaveState state (g);
        // Nothing of one frame, not even a shadow's tail, may bleed into its neighbours.
        g.reduceClipRegion (area);
        painter.paint (g, area.toFloat(), angleOfFrame (frame));
    }

    return strip;
}
